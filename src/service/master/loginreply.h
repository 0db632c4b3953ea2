#pragma once
// The session data a successful login hands the client (`loginReply`), put
// together from the account, its team and the service's figures.

#include "proto/master_account.h"
#include "service/store/storetypes.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace kf {

struct TLoginFacts {
    TAccount account;
    std::optional<TMembership> membership;  // none without team
    int pendingInvitations = 0;
    TStartCounts startCounts;
    int usersOnline = 0;
    std::int32_t sessionKey = 0;
    QByteArray token;
};

TLoginReplyToClient makeLoginReply(const TLoginFacts& facts);

}  // namespace kf
