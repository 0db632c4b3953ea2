#pragma once
// Notices of the service on the reserved type 74, whose six bytes the
// catalogue leaves to the service. A client that knows nothing of them reads
// the record whole and drops it, as the catalogue says; this client shows
// them. Bytes 4-7 hold the mark "KFN1", so that a reserved record of any
// other content is still dropped; byte 8 is the notice, byte 9 its argument.
//
// offset 0    2    4            8       9         10
//        type pad  mark "KFN1"  notice  argument  (end)
#include <cstdint>
#include <optional>

#include "proto/master_account.h"

namespace kf {

enum class TServiceNotice : std::uint8_t {
    // This session was closed because the account logged in from another
    // client. The client stays logged out until its player logs in again.
    displaced = 1,
    // A registration was refused: this address made too many accounts
    // lately. The argument is the minutes until another is allowed (0: unknown).
    tooManyRegistrations = 2,
    // The service is stopping (a restart or an upgrade); the connection
    // closes next. Clients come back with their usual reconnect.
    stopping = 3,
};

struct TServiceNoticeInfo {
    TServiceNotice notice = TServiceNotice::displaced;
    std::uint8_t argument = 0;
    bool operator==(const TServiceNoticeInfo&) const = default;
};

inline TReservedToClient makeServiceNotice(TServiceNotice notice, std::uint8_t argument = 0) {
    TReservedToClient r;
    r.reserved = {'K', 'F', 'N', '1', static_cast<std::uint8_t>(notice), argument};
    return r;
}

// The notice a reserved record carries; nothing when it carries none we know.
inline std::optional<TServiceNoticeInfo> serviceNotice(const TReservedToClient& r) {
    if (r.reserved[0] != 'K' || r.reserved[1] != 'F' || r.reserved[2] != 'N' || r.reserved[3] != '1') return {};
    const std::uint8_t n = r.reserved[4];
    if (n < static_cast<std::uint8_t>(TServiceNotice::displaced) || n > static_cast<std::uint8_t>(TServiceNotice::stopping))
        return {};
    return TServiceNoticeInfo{static_cast<TServiceNotice>(n), r.reserved[5]};
}

}  // namespace kf
