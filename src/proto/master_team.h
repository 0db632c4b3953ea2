#pragma once
// Master-server records of teams: creating, joining and leaving a team,
// invitations, roles, members online and the team's settings.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/kfstring.h"
#include "proto/record.h"

namespace kf {

// offset 0    2     4                 25            26
//        type type  teamName str[20]  allowJoining  (end)
struct TCreateTeamToServer {
    static constexpr std::int16_t type = 9;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 26;
    static constexpr std::string_view name = "createTeam";
    static constexpr bool repeatsType = true;
    TStr<20> teamName;
    bool allowJoining = false;  // members may join without an invitation
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.teamName);
        io(25, m.allowJoining);
    }
    bool operator==(const TCreateTeamToServer&) const = default;
};

// offset 0    2    4       8                 29   32
//        type pad  teamId  teamName str[20]  pad  (end)
struct TCreateTeamToClient {
    static constexpr std::int16_t type = 9;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 32;
    static constexpr std::string_view name = "createTeam";
    std::int32_t teamId = 0;
    TStr<20> teamName;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.teamId);
        io(8, m.teamName);
    }
    bool operator==(const TCreateTeamToClient&) const = default;
};

// offset 0    2    4
//        type pad  (end)
struct TLeaveTeamToServer {
    static constexpr std::int16_t type = 23;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 4;
    static constexpr std::string_view name = "leaveTeam";
    static constexpr void fields(auto&, auto&) {}
    bool operator==(const TLeaveTeamToServer&) const = default;
};

// offset 0    2     4                 20
//        type type  username str[15]  (end)
struct TInvitePlayerToServer {
    static constexpr std::int16_t type = 27;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 20;
    static constexpr std::string_view name = "invitePlayer";
    static constexpr bool repeatsType = true;
    TStr<15> username;
    static constexpr void fields(auto& io, auto& m) { io(4, m.username); }
    bool operator==(const TInvitePlayerToServer&) const = default;
};

// offset 0    2    4       5                 26
//        type pad  answer  teamName str[20]  (end)
struct TAnswerInvitationToServer {
    static constexpr std::int16_t type = 28;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 26;
    static constexpr std::string_view name = "answerInvitation";
    static constexpr std::uint8_t accept = 1;
    static constexpr std::uint8_t reject = 2;
    std::uint8_t answer = 0;  // accept or reject
    TStr<20> teamName;        // the inviting team
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.answer);
        io(5, m.teamName);
    }
    bool operator==(const TAnswerInvitationToServer&) const = default;
};

// offset 0    2    4     5                 21   22
//        type pad  role  username str[15]  pad  (end)
struct TSetRoleToServer {
    static constexpr std::int16_t type = 29;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 22;
    static constexpr std::string_view name = "setRole";
    std::uint8_t role = 0;  // 0 Player, 1 Admin, 2 Master
    TStr<15> username;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.role);
        io(5, m.username);
    }
    bool operator==(const TSetRoleToServer&) const = default;
};

// offset 0    2     4                 20
//        type type  username str[15]  (end)
struct TCancelInvitationToServer {
    static constexpr std::int16_t type = 54;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 20;
    static constexpr std::string_view name = "cancelInvitation";
    static constexpr bool repeatsType = true;
    TStr<15> username;
    static constexpr void fields(auto& io, auto& m) { io(4, m.username); }
    bool operator==(const TCancelInvitationToServer&) const = default;
};

// offset 0    2     4                 20
//        type type  username str[15]  (end)
struct TKickMemberToServer {
    static constexpr std::int16_t type = 55;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 20;
    static constexpr std::string_view name = "kickMember";
    static constexpr bool repeatsType = true;
    TStr<15> username;
    static constexpr void fields(auto& io, auto& m) { io(4, m.username); }
    bool operator==(const TKickMemberToServer&) const = default;
};

// offset 0    2    4       8
//        type pad  teamId  (end)
struct TMembersOnlineToServer {
    static constexpr std::int16_t type = 56;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "membersOnline";
    std::int32_t teamId = 0;
    static constexpr void fields(auto& io, auto& m) { io(4, m.teamId); }
    bool operator==(const TMembersOnlineToServer&) const = default;
};

// offset 0    2    4                   204
//        type pad  playerId int32[50]  (end)
// A player id of 0 or below marks an empty slot.
struct TMembersOnlineToClient {
    static constexpr std::int16_t type = 56;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 204;
    static constexpr std::string_view name = "membersOnline";
    std::array<std::int32_t, 50> playerId{};
    static constexpr void fields(auto& io, auto& m) { io(4, m.playerId); }
    bool operator==(const TMembersOnlineToClient&) const = default;
};

// offset 0    2    4       8            12           16                   40                 44            45   48
//        type pad  region  homePattern  awayPattern  kitColours byte[24]  shortName str[3]   allowJoining  pad  (end)
// The kit colours go in the order of the team page's "rgb" value.
struct TTeamSettingsToServer {
    static constexpr std::int16_t type = 62;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 48;
    static constexpr std::string_view name = "teamSettings";
    std::int32_t region = 0;       // 0 Europe, 1 South America
    std::int32_t homePattern = 0;  // shirt pattern 0-3
    std::int32_t awayPattern = 0;
    std::array<std::uint8_t, 24> kitColours{};
    TStr<3> shortName;
    bool allowJoining = false;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.region);
        io(8, m.homePattern);
        io(12, m.awayPattern);
        io(16, m.kitColours);
        io(40, m.shortName);
        io(44, m.allowJoining);
    }
    bool operator==(const TTeamSettingsToServer&) const = default;
};

// offset 0    2    4                 25   26
//        type pad  teamName str[20]  pad  (end)
struct TJoinTeamToServer {
    static constexpr std::int16_t type = 78;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 26;
    static constexpr std::string_view name = "joinTeam";
    TStr<20> teamName;
    static constexpr void fields(auto& io, auto& m) { io(4, m.teamName); }
    bool operator==(const TJoinTeamToServer&) const = default;
};

}  // namespace kf
