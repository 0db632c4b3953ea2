/*
 * Uses the same byte-offset technique as the account records to check chat and player-info
 * records. It also shows that a length byte above a string's capacity is cut to that capacity, and
 * that the next field is still read from its own offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "proto/master.h"
#include "wirebytes.h"

using namespace kf;
using namespace kf::test;

// Records of the lobby chat: each named field at its published offset, read from the raw bytes.
TEST(MasterChatRecords, NamedFieldsLandAtTheirPublishedOffsets) {
    // Offsets follow from string widths: chat>S addressee is 21 bytes from 4, so text starts at
    // 25; text is 121 bytes, so kind sits at 146.
    expectFieldsAt({
        {"chat>S addressee", with<TChatToServer>([](auto& m) { m.addressee = "Reds"; }), 4, str("Reds")},
        {"chat>S text", with<TChatToServer>([](auto& m) { m.text = "hi"; }), 25, str("hi")},
        {"chat>S kind", with<TChatToServer>([](auto& m) { m.kind = 3; }), 146, {3}},
        {"chat>C sender", with<TChatToClient>([](auto& m) { m.sender = "ann"; }), 4, str("ann")},
        {"chat>C team", with<TChatToClient>([](auto& m) { m.team = "Reds"; }), 20, str("Reds")},
        {"chat>C text", with<TChatToClient>([](auto& m) { m.text = "yo"; }), 41, str("yo")},
        {"chat>C kind", with<TChatToClient>([](auto& m) { m.kind = 2; }), 162, {2}},
        {"info>S", with<TInfoToServer>([](auto& m) {
             // This row sets `what` too but checks only the subject bytes; the next row shows
             // `aboutTeam` encodes as 2 at 25.
             m.subject = "ann";
             m.what = TInfoToServer::aboutTeam;
         }),
         4, str("ann")},
        {"info>S what", with<TInfoToServer>([](auto& m) { m.what = TInfoToServer::aboutTeam; }), 25, {2}},
        {"info>C nation", with<TInfoToClient>([](auto& m) { m.nation = -1; }), 4, le32(-1)},
        {"info>C counters", with<TInfoToClient>([](auto& m) {
             // Eleven int32 counters sit back to back from 8 to 51, each low byte first, which is
             // why username starts at 52.
             m.appearances = 1;
             m.goals = 2;
             m.assists = 3;
             m.practiceGoals = 4;
             m.practiceAssists = 5;
             m.posUp = 6;
             m.posDown = 7;
             m.posLeft = 8;
             m.posRight = 9;
             m.experience = 10;
             m.teamGoals = 11;
         }),
         8, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0,
             7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0, 11, 0, 0, 0}},
        {"info>C username", with<TInfoToClient>([](auto& m) { m.username = "u"; }), 52, str("u")},
        {"info>C location", with<TInfoToClient>([](auto& m) { m.location = "lobby"; }), 68, str("lobby")},
        {"info>C teamName", with<TInfoToClient>([](auto& m) { m.teamName = "t"; }), 84, str("t")},
        {"teamInfo playersOnline", with<TTeamInfoToClient>([](auto& m) { m.playersOnline = 8; }), 4, le32(8)},
        {"teamInfo usernames[7]", with<TTeamInfoToClient>([](auto& m) { m.usernames[7] = "last"; }), 120,
         str("last")},
        {"publicChat>S text", with<TPublicChatToServer>([](auto& m) { m.text = "hello all"; }), 4,
         str("hello all")},
        {"publicChat>C sender", with<TPublicChatToClient>([](auto& m) { m.sender = "ann"; }), 125, str("ann")},
    });
}

TEST(MasterChatRecords, LengthBytesAboveTheCapacityAreCut) {
    // Each row names the length byte to overstate and the string that must come back: the field's
    // full capacity of 'q'.
    struct Row { const char* what; std::size_t lengthAt; std::string want; } rows[] = {
        {"sender, str[15] at 4", 4, std::string(15, 'q')},
        {"text, str[120] at 41", 41, std::string(120, 'q')},
    };
    for (const Row& row : rows) {
        Bytes chat = encodeRecord(TChatToClient{});
        // Fill every field with 'q', then zero the length bytes of sender (4), team (20) and text
        // (41) so that only the overstated string is non-empty.
        std::fill(chat.begin() + 4, chat.end(), 'q');
        chat[4] = chat[20] = chat[41] = 0;
        // 255 exceeds both capacities, 15 and 120.
        chat[row.lengthAt] = 255;
        TChatToClient got;
        ASSERT_TRUE(decodeRecord(chat, got)) << row.what;
        // sender reads its 15 characters from bytes 5-19, and text reads its 120 from bytes
        // 42-161.
        EXPECT_EQ(row.lengthAt == 4 ? got.sender.str() : got.text.str(), row.want) << row.what;
        // A sender length of 255 would run past byte 20, yet team's own length byte there stays
        // zero.
        EXPECT_TRUE(got.team.empty()) << row.what;  // the next field is read at its own offset
    }
}
