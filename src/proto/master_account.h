#pragma once
// Master-server records of the session: verification, greeting, account,
// login, appearance, keepalive and the small questions about players.
// Layouts: offsets from the start of the record, type included; bytes not
// named are padding (zero when we send, ignored when we receive).
#include <array>
#include <cstdint>
#include <string_view>

#include "core/kfstring.h"
#include "proto/record.h"

namespace kf {

// offset 0    2    4           8
//        type pad  challenge   (end)
struct TVerifyToClient {
    static constexpr std::int16_t type = 3;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "verify";
    std::array<std::uint8_t, 4> challenge{};
    static constexpr void fields(auto& io, auto& m) { io(4, m.challenge); }
    bool operator==(const TVerifyToClient&) const = default;
};

// offset 0    2    4          8          12         16         20
//        type pad  answer[0]  answer[1]  answer[2]  answer[3]  (end)
struct TVerifyToServer {
    static constexpr std::int16_t type = 3;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 20;
    static constexpr std::string_view name = "verify";
    std::array<std::int32_t, 4> answer{};
    static constexpr void fields(auto& io, auto& m) { io(4, m.answer); }
    bool operator==(const TVerifyToServer&) const = default;
};

// offset 0    2    4                     10
//        type pad  clientVersion str[5]  (end)
struct THelloToClient {
    static constexpr std::int16_t type = 4;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 10;
    static constexpr std::string_view name = "hello";
    TStr<5> clientVersion;
    static constexpr void fields(auto& io, auto& m) { io(4, m.clientVersion); }
    bool operator==(const THelloToClient&) const = default;
};

// offset 0    2     4                 20                36                137                   142
//        type type  username str[15]  password str[15]  email str[100]    clientVersion str[4]  (end)
struct TRegisterToServer {
    static constexpr std::int16_t type = 5;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 142;
    static constexpr std::string_view name = "register";
    static constexpr bool repeatsType = true;
    TStr<15> username;
    TStr<15> password;
    TStr<100> email;
    TStr<4> clientVersion;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.username);
        io(20, m.password);
        io(36, m.email);
        io(137, m.clientVersion);
    }
    bool operator==(const TRegisterToServer&) const = default;
};

// offset 0    2    4      5    6
//        type pad  code   pad  (end)
// Shared with the game-server link; the codes are in proto/resultcodes.h.
struct TResultToClient {
    static constexpr std::int16_t type = 6;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 6;
    static constexpr std::string_view name = "result";
    std::uint8_t code = 0;
    static constexpr void fields(auto& io, auto& m) { io(4, m.code); }
    bool operator==(const TResultToClient&) const = default;
};

// offset 0    2     4                 20                36                    41   42
//        type type  username str[15]  password str[15]  clientVersion str[4]  pad  (end)
struct TLoginToServer {
    static constexpr std::int16_t type = 7;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 42;
    static constexpr std::string_view name = "login";
    static constexpr bool repeatsType = true;
    TStr<15> username;
    TStr<15> password;
    TStr<4> clientVersion;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.username);
        io(20, m.password);
        io(36, m.clientVersion);
    }
    bool operator==(const TLoginToServer&) const = default;
};

// offset 0    2    4         8       12          16          20          24                  28
//        type pad  playerId  teamId  sessionKey  reserved16  reserved20  pendingInvitations  usersOnline
// offset 32            36          40                       120                   140
//        totalPlayers  totalTeams  nationPlayers int32[20]  nationIndex byte[20]  teamRole
// offset 141            142        143          144               160               181           214  216
//        askHomeNation  banMarker  reserved143  username str[15]  teamName str[20]  token str[32]  pad  (end)
// nationPlayers[i] is the number of players of the country nationIndex[i].
struct TLoginReplyToClient {
    static constexpr std::int16_t type = 8;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 216;
    static constexpr std::string_view name = "loginReply";
    std::int32_t playerId = 0;
    std::int32_t teamId = 0;  // 0 = no team
    std::int32_t sessionKey = 0;
    std::int32_t reserved16 = 0;  // the service's own; the client ignores it
    std::int32_t reserved20 = 0;
    std::int32_t pendingInvitations = 0;
    std::int32_t usersOnline = 0;
    std::int32_t totalPlayers = 0;
    std::int32_t totalTeams = 0;
    std::array<std::int32_t, 20> nationPlayers{};
    std::array<std::uint8_t, 20> nationIndex{};
    std::uint8_t teamRole = 0;  // 0 Player, 1 Admin, 2 Master
    bool askHomeNation = false;
    bool banMarker = false;
    std::uint8_t reserved143 = 0;
    TStr<15> username;
    TStr<20> teamName;
    TStr<32> token;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.playerId);
        io(8, m.teamId);
        io(12, m.sessionKey);
        io(16, m.reserved16);
        io(20, m.reserved20);
        io(24, m.pendingInvitations);
        io(28, m.usersOnline);
        io(32, m.totalPlayers);
        io(36, m.totalTeams);
        io(40, m.nationPlayers);
        io(120, m.nationIndex);
        io(140, m.teamRole);
        io(141, m.askHomeNation);
        io(142, m.banMarker);
        io(143, m.reserved143);
        io(144, m.username);
        io(160, m.teamName);
        io(181, m.token);
    }
    bool operator==(const TLoginReplyToClient&) const = default;
};

// offset 0    2    4
//        type pad  (end)
struct TAppearanceToServer {
    static constexpr std::int16_t type = 32;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 4;
    static constexpr std::string_view name = "appearance";
    static constexpr void fields(auto&, auto&) {}
    bool operator==(const TAppearanceToServer&) const = default;
};

// offset 0    2    4     5     6     7       8                   10
//        type pad  body  skin  hair  number  shoeColour (RGB565)  (end)
// Bytes 8-9 carry the stored shoe colour in 16 bits, so that "Save changes"
// can send it back unchanged when the player did not pick a new one.
struct TAppearanceToClient {
    static constexpr std::int16_t type = 32;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 10;
    static constexpr std::string_view name = "appearance";
    std::uint8_t body = 0;  // 0 Small, 1 Normal, 2 Large
    std::uint8_t skin = 0;
    std::uint8_t hair = 0;
    std::uint8_t number = 0;  // shirt-number index
    std::int16_t shoeColour = 0;  // toRgb565 of the stored colour
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.body);
        io(5, m.skin);
        io(6, m.hair);
        io(7, m.number);
        io(8, m.shoeColour);
    }
    bool operator==(const TAppearanceToClient&) const = default;
};

// offset 0    2    4     5     6     7       8        9          10        11   12
//        type pad  body  skin  hair  number  shoeRed  shoeGreen  shoeBlue  pad  (end)
struct TSaveAppearanceToServer {
    static constexpr std::int16_t type = 33;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 12;
    static constexpr std::string_view name = "saveAppearance";
    std::uint8_t body = 0;
    std::uint8_t skin = 0;
    std::uint8_t hair = 0;
    std::uint8_t number = 0;
    std::uint8_t shoeRed = 0;
    std::uint8_t shoeGreen = 0;
    std::uint8_t shoeBlue = 0;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.body);
        io(5, m.skin);
        io(6, m.hair);
        io(7, m.number);
        io(8, m.shoeRed);
        io(9, m.shoeGreen);
        io(10, m.shoeBlue);
    }
    bool operator==(const TSaveAppearanceToServer&) const = default;
};

// offset 0    2     4                 20
//        type type  username str[15]  (end)
struct TChangeUsernameToServer {
    static constexpr std::int16_t type = 36;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 20;
    static constexpr std::string_view name = "changeUsername";
    static constexpr bool repeatsType = true;
    TStr<15> username;
    static constexpr void fields(auto& io, auto& m) { io(4, m.username); }
    bool operator==(const TChangeUsernameToServer&) const = default;
};

// offset 0    2    4                 20
//        type pad  username str[15]  (end)
struct TChangeUsernameToClient {
    static constexpr std::int16_t type = 36;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 20;
    static constexpr std::string_view name = "changeUsername";
    TStr<15> username;
    static constexpr void fields(auto& io, auto& m) { io(4, m.username); }
    bool operator==(const TChangeUsernameToClient&) const = default;
};

// offset 0    2     4        5    6
//        type type  looking  pad  (end)
struct TLookingForTeamToServer {
    static constexpr std::int16_t type = 37;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 6;
    static constexpr std::string_view name = "lookingForTeam";
    static constexpr bool repeatsType = true;
    bool looking = false;
    static constexpr void fields(auto& io, auto& m) { io(4, m.looking); }
    bool operator==(const TLookingForTeamToServer&) const = default;
};

// offset 0    2    4       8
//        type pad  nation  (end)
struct TSetNationalityToServer {
    static constexpr std::int16_t type = 60;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "setNationality";
    std::int32_t nation = 0;  // 1 England, 2 Scotland, 3 Wales
    static constexpr void fields(auto& io, auto& m) { io(4, m.nation); }
    bool operator==(const TSetNationalityToServer&) const = default;
};

// offset 0    2    4
//        type pad  (end)
struct TKeepAliveToServer {
    static constexpr std::int16_t type = 63;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 4;
    static constexpr std::string_view name = "keepAlive";
    static constexpr void fields(auto&, auto&) {}
    bool operator==(const TKeepAliveToServer&) const = default;
};

// offset 0    2    4            8
//        type pad  usersOnline  (end)
struct TUsersOnlineToClient {
    static constexpr std::int16_t type = 67;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "usersOnline";
    std::int32_t usersOnline = 0;
    static constexpr void fields(auto& io, auto& m) { io(4, m.usersOnline); }
    bool operator==(const TUsersOnlineToClient&) const = default;
};

// offset 0    2    4                 10
//        type pad  reserved byte[6]  (end)
// The service's own; the client reads it whole and drops it.
struct TReservedToClient {
    static constexpr std::int16_t type = 74;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 10;
    static constexpr std::string_view name = "reserved";
    std::array<std::uint8_t, 6> reserved{};
    static constexpr void fields(auto& io, auto& m) { io(4, m.reserved); }
    bool operator==(const TReservedToClient&) const = default;
};

// offset 0    2    4       8
//        type pad  region  (end)
struct TJoinRegionTeamToServer {
    static constexpr std::int16_t type = 75;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "joinRegionTeam";
    std::int32_t region = 0;  // 0 Europe, 1 South America
    static constexpr void fields(auto& io, auto& m) { io(4, m.region); }
    bool operator==(const TJoinRegionTeamToServer&) const = default;
};

// offset 0    2    4         8
//        type pad  careerId  (end)
struct TDeleteCareerToServer {
    static constexpr std::int16_t type = 79;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "deleteCareer";
    std::int32_t careerId = 0;
    static constexpr void fields(auto& io, auto& m) { io(4, m.careerId); }
    bool operator==(const TDeleteCareerToServer&) const = default;
};

// offset 0    2    4         8
//        type pad  playerId  (end)
struct TOnlineStatusToServer {
    static constexpr std::int16_t type = 80;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "onlineStatus";
    std::int32_t playerId = 0;
    static constexpr void fields(auto& io, auto& m) { io(4, m.playerId); }
    bool operator==(const TOnlineStatusToServer&) const = default;
};

// offset 0    2    4       5    6
//        type pad  online  pad  (end)
struct TOnlineStatusToClient {
    static constexpr std::int16_t type = 80;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 6;
    static constexpr std::string_view name = "onlineStatus";
    bool online = false;
    static constexpr void fields(auto& io, auto& m) { io(4, m.online); }
    bool operator==(const TOnlineStatusToClient&) const = default;
};

}  // namespace kf
