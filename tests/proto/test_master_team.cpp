/*
 * Checks the team records the same way as the server records: each row encodes a record with one
 * or a few fields set and compares the bytes at the field's offset with a hand-written
 * length-prefixed string, little-endian integer or single byte.
 */
#include <gtest/gtest.h>

#include "proto/master.h"
#include "wirebytes.h"

using namespace kf;
using namespace kf::test;

// Records of the teams: each named field at its published offset, read from the raw bytes.
TEST(MasterTeamRecords, NamedFieldsLandAtTheirPublishedOffsets) {
    // playerId[49] at 200 with four bytes per id puts playerId[0] at offset 4, the start of that
    // record's id array.
    expectFieldsAt({
        {"createTeam>S allowJoining", with<TCreateTeamToServer>([](auto& m) { m.allowJoining = true; }), 25, {1}},
        {"createTeam>C teamName", with<TCreateTeamToClient>([](auto& m) { m.teamName = "Blues"; }), 8,
         str("Blues")},
        {"answerInvitation answer", with<TAnswerInvitationToServer>([](auto& m) { m.answer = 2; }), 4, {2}},
        {"answerInvitation teamName", with<TAnswerInvitationToServer>([](auto& m) { m.teamName = "T"; }), 5,
         str("T")},
        {"invitePlayer username", with<TInvitePlayerToServer>([](auto& m) { m.username = "kid"; }), 4, str("kid")},
        {"cancelInvitation username", with<TCancelInvitationToServer>([](auto& m) { m.username = "kid"; }), 4,
         str("kid")},
        {"kickMember username", with<TKickMemberToServer>([](auto& m) { m.username = "old"; }), 4, str("old")},
        {"joinTeam teamName", with<TJoinTeamToServer>([](auto& m) { m.teamName = "Open"; }), 4, str("Open")},
        {"membersOnline>S teamId", with<TMembersOnlineToServer>([](auto& m) { m.teamId = 1234; }), 4, le32(1234)},
        {"setRole role", with<TSetRoleToServer>([](auto& m) { m.role = 1; }), 4, {1}},
        {"setRole username", with<TSetRoleToServer>([](auto& m) { m.username = "u"; }), 5, str("u")},
        {"membersOnline>C playerId[49]", with<TMembersOnlineToClient>([](auto& m) { m.playerId[49] = 3; }), 200,
         le32(3)},
        {"teamSettings patterns", with<TTeamSettingsToServer>([](auto& m) {
             // region, homePattern and awayPattern are 32-bit little-endian at 4, 8 and 12. With
             // the rows below this gives the whole settings layout: kitColours from 16 to 39 (one
             // byte each, [23] at 39), shortName at 40 and allowJoining at 44, so "RED" with its
             // length byte fills 40 to 43.
             m.region = 1;
             m.homePattern = 2;
             m.awayPattern = 3;
         }),
         4, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
        {"teamSettings kitColours[23]", with<TTeamSettingsToServer>([](auto& m) { m.kitColours[23] = 7; }), 39, {7}},
        {"teamSettings shortName", with<TTeamSettingsToServer>([](auto& m) { m.shortName = "RED"; }), 40,
         str("RED")},
        {"teamSettings allowJoining", with<TTeamSettingsToServer>([](auto& m) { m.allowJoining = true; }), 44, {1}},
    });
}
