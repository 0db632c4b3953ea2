#pragma once
// Master-server records of the lobby chat: private, team and public lines,
// the "/info" and "/team" questions, and users coming online.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/kfstring.h"
#include "proto/record.h"

namespace kf {

// offset 0    2     4                  25               146   147  148
//        type type  addressee str[20]  text str[120]    kind  pad  (end)
// The addressee is a user or a team, depending on the kind (1-3).
struct TChatToServer {
    static constexpr std::int16_t type = 24;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 148;
    static constexpr std::string_view name = "chat";
    static constexpr bool repeatsType = true;
    TStr<20> addressee;
    TStr<120> text;
    std::uint8_t kind = 0;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.addressee);
        io(25, m.text);
        io(146, m.kind);
    }
    bool operator==(const TChatToServer&) const = default;
};

// offset 0    2    4               20             41               162   163  164
//        type pad  sender str[15]  team str[20]   text str[120]    kind  pad  (end)
// team: the sender's team, or the team addressed.
struct TChatToClient {
    static constexpr std::int16_t type = 24;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 164;
    static constexpr std::string_view name = "chat";
    TStr<15> sender;
    TStr<20> team;
    TStr<120> text;
    std::uint8_t kind = 0;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.sender);
        io(20, m.team);
        io(41, m.text);
        io(162, m.kind);
    }
    bool operator==(const TChatToClient&) const = default;
};

// offset 0    2    4                25    26
//        type pad  subject str[20]  what  (end)
// "/info" asks about a user (aboutPlayer); "/team" about the own team's players online (aboutTeam).
struct TInfoToServer {
    static constexpr std::int16_t type = 71;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 26;
    static constexpr std::string_view name = "info";
    static constexpr std::uint8_t aboutPlayer = 1;
    static constexpr std::uint8_t aboutTeam = 2;
    TStr<20> subject;
    std::uint8_t what = 0;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.subject);
        io(25, m.what);
    }
    bool operator==(const TInfoToServer&) const = default;
};

// offset 0    2    4       8            12     16       20             24               28     32       36
//        type pad  nation  appearances  goals  assists  practiceGoals  practiceAssists  posUp  posDown  posLeft
// offset 40        44          48         52                68                84                105  108
//        posRight  experience  teamGoals  username str[15]  location str[15]  teamName str[20]  pad  (end)
// nation is a country index, -1 for none; location says where the player is.
struct TInfoToClient {
    static constexpr std::int16_t type = 71;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 108;
    static constexpr std::string_view name = "info";
    std::int32_t nation = 0;
    std::int32_t appearances = 0;
    std::int32_t goals = 0;
    std::int32_t assists = 0;
    std::int32_t practiceGoals = 0;
    std::int32_t practiceAssists = 0;
    std::int32_t posUp = 0;
    std::int32_t posDown = 0;
    std::int32_t posLeft = 0;
    std::int32_t posRight = 0;
    std::int32_t experience = 0;
    std::int32_t teamGoals = 0;
    TStr<15> username;
    TStr<15> location;
    TStr<20> teamName;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.nation);
        io(8, m.appearances);
        io(12, m.goals);
        io(16, m.assists);
        io(20, m.practiceGoals);
        io(24, m.practiceAssists);
        io(28, m.posUp);
        io(32, m.posDown);
        io(36, m.posLeft);
        io(40, m.posRight);
        io(44, m.experience);
        io(48, m.teamGoals);
        io(52, m.username);
        io(68, m.location);
        io(84, m.teamName);
    }
    bool operator==(const TInfoToClient&) const = default;
};

// offset 0    2    4              8                       136
//        type pad  playersOnline  usernames str[15][8]    (end)
// An empty name marks an unused slot.
struct TTeamInfoToClient {
    static constexpr std::int16_t type = 72;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 136;
    static constexpr std::string_view name = "teamInfo";
    std::int32_t playersOnline = 0;
    std::array<TStr<15>, 8> usernames{};
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.playersOnline);
        io(8, m.usernames);
    }
    bool operator==(const TTeamInfoToClient&) const = default;
};

// offset 0    2    4                 20
//        type pad  username str[15]  (end)
struct TUserConnectedToClient {
    static constexpr std::int16_t type = 76;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 20;
    static constexpr std::string_view name = "userConnected";
    TStr<15> username;
    static constexpr void fields(auto& io, auto& m) { io(4, m.username); }
    bool operator==(const TUserConnectedToClient&) const = default;
};

// offset 0    2    4               125  126
//        type pad  text str[120]   pad  (end)
struct TPublicChatToServer {
    static constexpr std::int16_t type = 77;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 126;
    static constexpr std::string_view name = "publicChat";
    TStr<120> text;
    static constexpr void fields(auto& io, auto& m) { io(4, m.text); }
    bool operator==(const TPublicChatToServer&) const = default;
};

// offset 0    2    4               125              141  142
//        type pad  text str[120]   sender str[15]   pad  (end)
struct TPublicChatToClient {
    static constexpr std::int16_t type = 77;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 142;
    static constexpr std::string_view name = "publicChat";
    TStr<120> text;
    TStr<15> sender;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.text);
        io(125, m.sender);
    }
    bool operator==(const TPublicChatToClient&) const = default;
};

}  // namespace kf
