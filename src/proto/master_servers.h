#pragma once
// Master-server records of the game servers: the paged lists of training
// servers, running challenge matches, teams online and challenge servers, the
// details of one server, and the challenge between two teams.
// Pages hold ten slots; a next start index of 0 or below marks the last page.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/kfstring.h"
#include "proto/record.h"

namespace kf {

inline constexpr std::size_t kPageSlots = 10;

// offset 0    2    4           8       9       10      11
//        type pad  startIndex  byte 0  byte 0  byte 0  byte 255  (end 12)
struct TTrainingServersToServer {
    static constexpr std::int16_t type = 10;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 12;
    static constexpr std::string_view name = "trainingServers";
    std::int32_t startIndex = 0;  // the first page is 1
    std::array<std::uint8_t, 4> fixedBytes{0, 0, 0, 255};  // always sent like this
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.startIndex);
        io(8, m.fixedBytes);
    }
    bool operator==(const TTrainingServersToServer&) const = default;
};

// offset 0    2    4          8                  48                      58
//        type pad  nextStart  serverId int32[10]  playersConnected[10]   playersPerSide[10]
// offset 68                    78            88                        248
//        passwordRequired[10]  location[10]  serverName str[15][10]    (end)
// A server id of 0 marks an empty slot; location is a country index.
struct TTrainingServersToClient {
    static constexpr std::int16_t type = 10;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 248;
    static constexpr std::string_view name = "trainingServers";
    std::int32_t nextStart = 0;
    std::array<std::int32_t, kPageSlots> serverId{};
    std::array<std::uint8_t, kPageSlots> playersConnected{};
    std::array<std::uint8_t, kPageSlots> playersPerSide{};
    std::array<bool, kPageSlots> passwordRequired{};
    std::array<std::uint8_t, kPageSlots> location{};
    std::array<TStr<15>, kPageSlots> serverName{};
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.nextStart);
        io(8, m.serverId);
        io(48, m.playersConnected);
        io(58, m.playersPerSide);
        io(68, m.passwordRequired);
        io(78, m.location);
        io(88, m.serverName);
    }
    bool operator==(const TTrainingServersToClient&) const = default;
};

// offset 0    2    4         8
//        type pad  serverId  (end)
struct TTrainingServerToServer {
    static constexpr std::int16_t type = 12;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "trainingServer";
    std::int32_t serverId = 0;
    static constexpr void fields(auto& io, auto& m) { io(4, m.serverId); }
    bool operator==(const TTrainingServerToServer&) const = default;
};

// offset 0    2    4         8    9          10   12                13
//        type pad  serverId  pad  fieldSize  pad  passwordRequired  side1Names str[15][10]
// offset 173                    333                  349  352
//        side2Names str[15][10]  address str[15]      pad  (end)
struct TTrainingServerToClient {
    static constexpr std::int16_t type = 12;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 352;
    static constexpr std::string_view name = "trainingServer";
    std::int32_t serverId = 0;
    std::uint8_t fieldSize = 0;  // 1 Small, 2 Normal, 3 Large
    bool passwordRequired = false;
    std::array<TStr<15>, 10> side1Names{};
    std::array<TStr<15>, 10> side2Names{};
    TStr<15> address;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.serverId);
        io(9, m.fieldSize);
        io(12, m.passwordRequired);
        io(13, m.side1Names);
        io(173, m.side2Names);
        io(333, m.address);
    }
    bool operator==(const TTrainingServerToClient&) const = default;
};

// offset 0    2    4           8
//        type pad  startIndex  (end)
struct TChallengeMatchesToServer {
    static constexpr std::int16_t type = 38;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "challengeMatches";
    std::int32_t startIndex = 0;  // the first page is 1
    static constexpr void fields(auto& io, auto& m) { io(4, m.startIndex); }
    bool operator==(const TChallengeMatchesToServer&) const = default;
};

// offset 0    2    4          8                  48 + 42i        69 + 42i
//        type pad  nextStart  matchId int32[10]  teamA str[20]   teamB str[20]   (i = 0..9)
// offset 468                 478 + 2i  479 + 2i  498  500
//        minutesPlayed[10]   goalsA    goalsB    pad  (end)
// A match id of 0 marks an empty slot.
struct TChallengeMatchesToClient {
    static constexpr std::int16_t type = 38;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 500;
    static constexpr std::string_view name = "challengeMatches";
    std::int32_t nextStart = 0;
    std::array<std::int32_t, kPageSlots> matchId{};
    std::array<TStr<20>, kPageSlots> teamA{};
    std::array<TStr<20>, kPageSlots> teamB{};
    std::array<std::uint8_t, kPageSlots> minutesPlayed{};
    std::array<std::uint8_t, kPageSlots> goalsA{};
    std::array<std::uint8_t, kPageSlots> goalsB{};
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.nextStart);
        io(8, m.matchId);
        for (std::size_t i = 0; i < kPageSlots; ++i) {
            io(48 + 42 * i, m.teamA[i]);
            io(69 + 42 * i, m.teamB[i]);
        }
        io(468, m.minutesPlayed);
        for (std::size_t i = 0; i < kPageSlots; ++i) {
            io(478 + 2 * i, m.goalsA[i]);
            io(479 + 2 * i, m.goalsB[i]);
        }
    }
    bool operator==(const TChallengeMatchesToClient&) const = default;
};

// offset 0    2    4           8               9    12
//        type pad  startIndex  minThreeOnline  pad  (end)
struct TTeamsOnlineToServer {
    static constexpr std::int16_t type = 44;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 12;
    static constexpr std::string_view name = "teamsOnline";
    std::int32_t startIndex = 0;  // the first page is 1
    bool minThreeOnline = false;  // only teams with at least 3 players online
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.startIndex);
        io(8, m.minThreeOnline);
    }
    bool operator==(const TTeamsOnlineToServer&) const = default;
};

// offset 0    2    4          8                  48                  58          68              78
//        type pad  nextStart  ranking int32[10]  playersOnline[10]   region[10]  playingNow[10]  teamName str[20][10]
// offset 288
//        (end)
// An empty team name marks an empty slot; region 0 Europe, 1 South America.
struct TTeamsOnlineToClient {
    static constexpr std::int16_t type = 44;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 288;
    static constexpr std::string_view name = "teamsOnline";
    std::int32_t nextStart = 0;
    std::array<std::int32_t, kPageSlots> ranking{};
    std::array<std::uint8_t, kPageSlots> playersOnline{};
    std::array<std::uint8_t, kPageSlots> region{};
    std::array<bool, kPageSlots> playingNow{};
    std::array<TStr<20>, kPageSlots> teamName{};
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.nextStart);
        io(8, m.ranking);
        io(48, m.playersOnline);
        io(58, m.region);
        io(68, m.playingNow);
        io(78, m.teamName);
    }
    bool operator==(const TTeamsOnlineToClient&) const = default;
};

// offset 0    2    4        8
//        type pad  matchId  (end)
struct TChallengeMatchToServer {
    static constexpr std::int16_t type = 45;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "challengeMatch";
    std::int32_t matchId = 0;
    static constexpr void fields(auto& io, auto& m) { io(4, m.matchId); }
    bool operator==(const TChallengeMatchToServer&) const = default;
};

// offset 0    2    4         8    9               10         11   13              34
//        type pad  serverId  pad  playersPerSide  fieldSize  pad  teamA str[20]   teamB str[20]
// offset 55               71                  87   88
//        address str[15]  serverName str[15]  pad  (end)
struct TChallengeMatchToClient {
    static constexpr std::int16_t type = 45;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 88;
    static constexpr std::string_view name = "challengeMatch";
    std::int32_t serverId = 0;
    std::uint8_t playersPerSide = 0;
    std::uint8_t fieldSize = 0;  // 1-3
    TStr<20> teamA;
    TStr<20> teamB;
    TStr<15> address;
    TStr<15> serverName;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.serverId);
        io(9, m.playersPerSide);
        io(10, m.fieldSize);
        io(13, m.teamA);
        io(34, m.teamB);
        io(55, m.address);
        io(71, m.serverName);
    }
    bool operator==(const TChallengeMatchToClient&) const = default;
};

// offset 0    2    4                 25   26
//        type pad  teamName str[20]  pad  (end)
struct TOpponentInfoToServer {
    static constexpr std::int16_t type = 46;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 26;
    static constexpr std::string_view name = "opponentInfo";
    TStr<20> teamName;
    static constexpr void fields(auto& io, auto& m) { io(4, m.teamName); }
    bool operator==(const TOpponentInfoToServer&) const = default;
};

// offset 0    2    4          8               12                    33   36
//        type pad  ownRating  opponentRating  opponentName str[20]  pad  (end)
struct TOpponentInfoToClient {
    static constexpr std::int16_t type = 46;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 36;
    static constexpr std::string_view name = "opponentInfo";
    std::int32_t ownRating = 0;  // both ratings are meant as unsigned 16-bit values
    std::int32_t opponentRating = 0;
    TStr<20> opponentName;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.ownRating);
        io(8, m.opponentRating);
        io(12, m.opponentName);
    }
    bool operator==(const TOpponentInfoToClient&) const = default;
};

// offset 0    2    4           8
//        type pad  startIndex  (end)
struct TChallengeServersToServer {
    static constexpr std::int16_t type = 47;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 8;
    static constexpr std::string_view name = "challengeServers";
    std::int32_t startIndex = 0;  // the first page is 0
    static constexpr void fields(auto& io, auto& m) { io(4, m.startIndex); }
    bool operator==(const TChallengeServersToServer&) const = default;
};

// offset 0    2    4          8                       168                      328
//        type pad  nextStart  serverName str[15][10]  serverIdent str[15][10]  (end)
// Here only a negative next start marks the last page; an empty server
// identifier marks an empty slot. The identifier goes back in startMatch.
struct TChallengeServersToClient {
    static constexpr std::int16_t type = 47;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 328;
    static constexpr std::string_view name = "challengeServers";
    std::int32_t nextStart = 0;
    std::array<TStr<15>, kPageSlots> serverName{};
    std::array<TStr<15>, kPageSlots> serverIdent{};
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.nextStart);
        io(8, m.serverName);
        io(168, m.serverIdent);
    }
    bool operator==(const TChallengeServersToClient&) const = default;
};

// offset 0    2    4                     25   26
//        type pad  opponentName str[20]  pad  (end)
struct TChallengeToServer {
    static constexpr std::int16_t type = 48;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 26;
    static constexpr std::string_view name = "challenge";
    TStr<20> opponentName;
    static constexpr void fields(auto& io, auto& m) { io(4, m.opponentName); }
    bool operator==(const TChallengeToServer&) const = default;
};

// offset 0    2    4               8                    56
//        type pad  kitStyle[4]     kitColours byte[48]  (end)
struct TChallengeToClient {
    static constexpr std::int16_t type = 48;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 56;
    static constexpr std::string_view name = "challenge";
    std::array<std::uint8_t, 4> kitStyle{};
    std::array<std::uint8_t, 48> kitColours{};
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.kitStyle);
        io(8, m.kitColours);
    }
    bool operator==(const TChallengeToClient&) const = default;
};

// offset 0    2     4               5        6            7          8                    24
//        type type  playersPerSide  ownKit   opponentKit  fieldSize  serverIdent str[15]  ownTeam str[20]
// offset 45                     66
//        opponentTeam str[20]   (end)
struct TStartMatchToServer {
    static constexpr std::int16_t type = 49;
    static constexpr TDirection direction = TDirection::toServer;
    static constexpr std::size_t size = 66;
    static constexpr std::string_view name = "startMatch";
    static constexpr bool repeatsType = true;
    std::uint8_t playersPerSide = 0;  // 3-10
    std::uint8_t ownKit = 0;          // 1 or 2
    std::uint8_t opponentKit = 0;     // 1 or 2
    std::uint8_t fieldSize = 0;       // 1-3
    TStr<15> serverIdent;
    TStr<20> ownTeam;
    TStr<20> opponentTeam;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.playersPerSide);
        io(5, m.ownKit);
        io(6, m.opponentKit);
        io(7, m.fieldSize);
        io(8, m.serverIdent);
        io(24, m.ownTeam);
        io(45, m.opponentTeam);
    }
    bool operator==(const TStartMatchToServer&) const = default;
};

// offset 0    2    4              25             46
//        type pad  teamA str[20]  teamB str[20]  (end)
struct TChallengeStartedToClient {
    static constexpr std::int16_t type = 50;
    static constexpr TDirection direction = TDirection::toClient;
    static constexpr std::size_t size = 46;
    static constexpr std::string_view name = "challengeStarted";
    TStr<20> teamA;
    TStr<20> teamB;
    static constexpr void fields(auto& io, auto& m) {
        io(4, m.teamA);
        io(25, m.teamB);
    }
    bool operator==(const TChallengeStartedToClient&) const = default;
};

}  // namespace kf
