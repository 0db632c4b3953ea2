#pragma once
// The master-server protocol: every record in both directions, the catalogue
// the framing needs, and decoding a received record into its struct.
//
// Records are named T<Name>To<Receiver>: TChatToServer is what a client sends,
// TChatToClient what the service sends. Send with encodeRecord(record) and
// read one with decodeRecord(bytes, record) (proto/record.h), or receive any
// record of one direction as a variant with decodeMasterToClient /
// decodeMasterToServer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "proto/framing.h"
#include "proto/master_account.h"
#include "proto/master_chat.h"
#include "proto/master_servers.h"
#include "proto/master_team.h"
#include "proto/record.h"

namespace kf {

inline constexpr std::uint16_t kMasterPort = 14588;
// The longest record of either direction (challengeMatches to the client).
inline constexpr std::size_t kMaxMasterRecordSize = 500;

// Everything the service sends, in the order of the types.
using TMasterToClient = std::variant<
    TVerifyToClient, THelloToClient, TResultToClient, TLoginReplyToClient, TCreateTeamToClient,
    TTrainingServersToClient, TTrainingServerToClient, TChatToClient, TAppearanceToClient, TChangeUsernameToClient,
    TChallengeMatchesToClient, TTeamsOnlineToClient, TChallengeMatchToClient, TOpponentInfoToClient,
    TChallengeServersToClient, TChallengeToClient, TChallengeStartedToClient, TMembersOnlineToClient,
    TUsersOnlineToClient, TInfoToClient, TTeamInfoToClient, TReservedToClient, TUserConnectedToClient,
    TPublicChatToClient, TOnlineStatusToClient>;

// Everything a client sends, in the order of the types.
using TMasterToServer = std::variant<
    TVerifyToServer, TRegisterToServer, TLoginToServer, TCreateTeamToServer, TTrainingServersToServer,
    TTrainingServerToServer, TLeaveTeamToServer, TChatToServer, TInvitePlayerToServer, TAnswerInvitationToServer,
    TSetRoleToServer, TAppearanceToServer, TSaveAppearanceToServer, TChangeUsernameToServer, TLookingForTeamToServer,
    TChallengeMatchesToServer, TTeamsOnlineToServer, TChallengeMatchToServer, TOpponentInfoToServer,
    TChallengeServersToServer, TChallengeToServer, TStartMatchToServer, TCancelInvitationToServer,
    TKickMemberToServer, TMembersOnlineToServer, TSetNationalityToServer, TTeamSettingsToServer,
    TKeepAliveToServer, TInfoToServer, TJoinRegionTeamToServer, TPublicChatToServer, TJoinTeamToServer,
    TDeleteCareerToServer, TOnlineStatusToServer>;

// Total size of a record of this type going in this direction; 0 when the
// direction has no such type. This is the size function of the framing.
int masterRecordSize(TDirection dir, int type);
// The catalogue name of the type ("loginReply"), empty when unknown.
std::string_view masterRecordName(TDirection dir, int type);

// One whole record (as the splitter yields it) into its struct; nothing when
// the type is unknown in that direction or the length is not the type's size.
std::optional<TMasterToClient> decodeMasterToClient(std::span<const std::uint8_t> record);
std::optional<TMasterToServer> decodeMasterToServer(std::span<const std::uint8_t> record);

// A splitter for the records arriving in the given direction: the client
// receives toClient, the service toServer.
TRecordSplitter makeMasterSplitter(TDirection incoming);

}  // namespace kf
