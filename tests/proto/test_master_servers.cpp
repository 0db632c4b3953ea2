/*
 * Checks, field by field, that encoding the master-server records puts each named field at a fixed
 * byte offset; the records cover training servers, challenge matches, teams online, opponent info,
 * challenge servers and match starts. Every row builds one record through with<M>, which
 * default-constructs it, lets the lambda set one or a few fields and encodes it. expectFieldsAt
 * then slices the encoded bytes at the row's offset and compares them with hand-written bytes.
 * Integers are written with le32, four bytes lowest first, and strings with str, a length byte
 * followed by the characters, so a moved, resized or reordered field fails under the row's name.
 */
#include <gtest/gtest.h>

#include "proto/master.h"
#include "wirebytes.h"

using namespace kf;
using namespace kf::test;

// Records of the game servers and challenges: each named field at its published offset, read from the raw bytes.
TEST(MasterServersRecords, NamedFieldsLandAtTheirPublishedOffsets) {
    // Only the bytes of each expectation are compared, so for str("Arena") the six bytes 5, 'A',
    // 'r', 'e', 'n', 'a' are checked and any padding after them is not. Array rows also pin the
    // stride: serverId[1] at 12 with four bytes per id puts serverId[0] at 8, and matchId[9] at 44
    // likewise puts matchId[0] at 8. The first row's eight bytes run past the four of startIndex
    // into the defaults of what follows it. A record too short for a row fails the ASSERT in
    // expectFieldsAt, which returns and skips every row after it.
    expectFieldsAt({
        {"trainingServers>S start", with<TTrainingServersToServer>([](auto& m) { m.startIndex = 11; }), 4,
         {11, 0, 0, 0, 0, 0, 0, 255}},
        {"trainingServers>C serverId[1]", with<TTrainingServersToClient>([](auto& m) { m.serverId[1] = 77; }), 12,
         le32(77)},
        {"trainingServers>C playersConnected[2]",
         with<TTrainingServersToClient>([](auto& m) { m.playersConnected[2] = 5; }), 50, {5}},
        {"trainingServers>C playersPerSide[0]",
         with<TTrainingServersToClient>([](auto& m) { m.playersPerSide[0] = 6; }), 58, {6}},
        {"trainingServers>C passwordRequired[9]",
         with<TTrainingServersToClient>([](auto& m) { m.passwordRequired[9] = true; }), 77, {1}},
        {"trainingServers>C location[0]", with<TTrainingServersToClient>([](auto& m) { m.location[0] = 44; }), 78,
         {44}},
        {"trainingServers>C serverName[1]",
         with<TTrainingServersToClient>([](auto& m) { m.serverName[1] = "Arena"; }), 104, str("Arena")},
        {"trainingServer>C fieldSize", with<TTrainingServerToClient>([](auto& m) { m.fieldSize = 3; }), 9, {3}},
        {"trainingServer>C passwordRequired",
         with<TTrainingServerToClient>([](auto& m) { m.passwordRequired = true; }), 12, {1}},
        {"trainingServer>C side1Names[0]", with<TTrainingServerToClient>([](auto& m) { m.side1Names[0] = "x"; }),
         13, str("x")},
        {"trainingServer>C side2Names[9]", with<TTrainingServerToClient>([](auto& m) { m.side2Names[9] = "y"; }),
         317, str("y")},
        {"trainingServer>C address", with<TTrainingServerToClient>([](auto& m) { m.address = "10.0.0.1"; }), 333,
         str("10.0.0.1")},
        {"challengeMatches>S start", with<TChallengeMatchesToServer>([](auto& m) { m.startIndex = 21; }), 4,
         le32(21)},
        {"challengeMatches>C nextStart", with<TChallengeMatchesToClient>([](auto& m) { m.nextStart = -1; }), 4,
         le32(-1)},
        {"challengeMatches>C matchId[9]", with<TChallengeMatchesToClient>([](auto& m) { m.matchId[9] = 9; }), 44,
         le32(9)},
        {"challengeMatches>C teamA[1]", with<TChallengeMatchesToClient>([](auto& m) { m.teamA[1] = "A"; }), 90,
         str("A")},
        {"challengeMatches>C teamB[1]", with<TChallengeMatchesToClient>([](auto& m) { m.teamB[1] = "B"; }), 111,
         str("B")},
        {"challengeMatches>C minutesPlayed[3]",
         with<TChallengeMatchesToClient>([](auto& m) { m.minutesPlayed[3] = 45; }), 471, {45}},
        {"challengeMatches>C goals[2]", with<TChallengeMatchesToClient>([](auto& m) {
             // The expected {3, 1} at 482 puts goalsB[2] in the byte right after goalsA[2], so the
             // two scores of one match sit side by side on the wire rather than in two separate
             // runs.
             m.goalsA[2] = 3;
             m.goalsB[2] = 1;
         }),
         482, {3, 1}},
        {"teamsOnline>S", with<TTeamsOnlineToServer>([](auto& m) {
             // startIndex 1 fills bytes 4 to 7 as 1, 0, 0, 0 and the flag lands in byte 8 as 1, so
             // the flag follows the 32-bit index with no gap.
             m.startIndex = 1;
             m.minThreeOnline = true;
         }),
         4, {1, 0, 0, 0, 1}},
        {"teamsOnline>C ranking[0]", with<TTeamsOnlineToClient>([](auto& m) { m.ranking[0] = 1500; }), 8,
         le32(1500)},
        {"teamsOnline>C playersOnline[1]", with<TTeamsOnlineToClient>([](auto& m) { m.playersOnline[1] = 4; }), 49,
         {4}},
        {"teamsOnline>C region[2]", with<TTeamsOnlineToClient>([](auto& m) { m.region[2] = 1; }), 60, {1}},
        {"teamsOnline>C playingNow[3]", with<TTeamsOnlineToClient>([](auto& m) { m.playingNow[3] = true; }), 71,
         {1}},
        {"teamsOnline>C teamName[1]", with<TTeamsOnlineToClient>([](auto& m) { m.teamName[1] = "Owls"; }), 99,
         str("Owls")},
        {"challengeMatch>C sides and size", with<TChallengeMatchToClient>([](auto& m) {
             // Both are single bytes: 7 at offset 9 and 2 right after it at offset 10.
             m.playersPerSide = 7;
             m.fieldSize = 2;
         }),
         9, {7, 2}},
        {"challengeMatch>C teamA", with<TChallengeMatchToClient>([](auto& m) { m.teamA = "A"; }), 13, str("A")},
        {"challengeMatch>C teamB", with<TChallengeMatchToClient>([](auto& m) { m.teamB = "B"; }), 34, str("B")},
        {"challengeMatch>C address", with<TChallengeMatchToClient>([](auto& m) { m.address = "1.2.3.4"; }), 55,
         str("1.2.3.4")},
        {"challengeMatch>C serverName", with<TChallengeMatchToClient>([](auto& m) { m.serverName = "S"; }), 71,
         str("S")},
        {"opponentInfo>C ratings", with<TOpponentInfoToClient>([](auto& m) {
             // Two 32-bit little-endian ratings back to back: 1 in bytes 4 to 7 and 2 in bytes 8
             // to 11.
             m.ownRating = 1;
             m.opponentRating = 2;
         }),
         4, {1, 0, 0, 0, 2, 0, 0, 0}},
        {"opponentInfo>C name", with<TOpponentInfoToClient>([](auto& m) { m.opponentName = "Foes"; }), 12,
         str("Foes")},
        {"challengeServers>C serverName[0]",
         with<TChallengeServersToClient>([](auto& m) { m.serverName[0] = "N"; }), 8, str("N")},
        {"challengeServers>C serverIdent[0]",
         with<TChallengeServersToClient>([](auto& m) { m.serverIdent[0] = "id"; }), 168, str("id")},
        {"challenge>C kitStyle[3]", with<TChallengeToClient>([](auto& m) { m.kitStyle[3] = 8; }), 7, {8}},
        {"challenge>C kitColours[0]", with<TChallengeToClient>([](auto& m) { m.kitColours[0] = 9; }), 8, {9}},
        {"startMatch bytes", with<TStartMatchToServer>([](auto& m) {
             // Four one-byte fields at offsets 4 to 7 in this order, told apart by the distinct
             // values 5, 1, 2, 3; serverIdent then starts at 8, as the next row expects.
             m.playersPerSide = 5;
             m.ownKit = 1;
             m.opponentKit = 2;
             m.fieldSize = 3;
         }),
         4, {5, 1, 2, 3}},
        {"startMatch serverIdent", with<TStartMatchToServer>([](auto& m) { m.serverIdent = "s1"; }), 8, str("s1")},
        {"startMatch ownTeam", with<TStartMatchToServer>([](auto& m) { m.ownTeam = "Us"; }), 24, str("Us")},
        {"startMatch opponentTeam", with<TStartMatchToServer>([](auto& m) { m.opponentTeam = "Them"; }), 45,
         str("Them")},
        {"challengeStarted teamB", with<TChallengeStartedToClient>([](auto& m) { m.teamB = "B"; }), 25, str("B")},
    });
}
