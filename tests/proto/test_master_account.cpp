/*
 * Checks that each session and account record places its named members at their published byte
 * offsets, by encoding a record with one member changed and reading the raw bytes. The helpers
 * `with`, `expectFieldsAt`, `le32` and `str` come from wirebytes.h; `str(...)` is the expected
 * byte image of a string field, a length byte followed by its characters. Further tests fix how
 * over-long strings are cut when sending, how an over-large length byte is clamped on receipt, and
 * how bytes read as bool.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "proto/master.h"
#include "wirebytes.h"

using namespace kf;
using namespace kf::test;

// Records of the session and account: each named field at its published offset, read from the raw bytes.
TEST(MasterAccountRecords, NamedFieldsLandAtTheirPublishedOffsets) {
    // Each row gives a label, a record with one member changed, an offset and the bytes expected
    // there. Offsets follow from the layout; for example, nationPlayers[19] sits at 40 + 19 * 4 =
    // 116.
    expectFieldsAt({
        {"verify>C challenge[1]", with<TVerifyToClient>([](auto& m) { m.challenge[1] = 0x99; }), 5, {0x99}},
        {"verify>S answer[2]", with<TVerifyToServer>([](auto& m) { m.answer[2] = -5; }), 12, le32(-5)},
        {"hello clientVersion", with<THelloToClient>([](auto& m) { m.clientVersion = "0092"; }), 4, str("0092")},
        {"register password", with<TRegisterToServer>([](auto& m) { m.password = "pw"; }), 20, str("pw")},
        {"register email", with<TRegisterToServer>([](auto& m) { m.email = "a@b.c"; }), 36, str("a@b.c")},
        {"register clientVersion", with<TRegisterToServer>([](auto& m) { m.clientVersion = "0092"; }), 137,
         str("0092")},
        {"result code", with<TResultToClient>([](auto& m) { m.code = 17; }), 4, {17}},
        {"login username", with<TLoginToServer>([](auto& m) { m.username = "bob"; }), 4, str("bob")},
        {"login password", with<TLoginToServer>([](auto& m) { m.password = "secret"; }), 20, str("secret")},
        {"login clientVersion", with<TLoginToServer>([](auto& m) { m.clientVersion = "0092"; }), 36, str("0092")},
        {"loginReply playerId", with<TLoginReplyToClient>([](auto& m) { m.playerId = 4711; }), 4, le32(4711)},
        {"loginReply teamId", with<TLoginReplyToClient>([](auto& m) { m.teamId = 12; }), 8, le32(12)},
        {"loginReply sessionKey", with<TLoginReplyToClient>([](auto& m) { m.sessionKey = 0x11223344; }), 12,
         le32(0x11223344)},
        {"loginReply pendingInvitations", with<TLoginReplyToClient>([](auto& m) { m.pendingInvitations = 3; }), 24,
         le32(3)},
        {"loginReply usersOnline", with<TLoginReplyToClient>([](auto& m) { m.usersOnline = 250; }), 28, le32(250)},
        {"loginReply totalPlayers", with<TLoginReplyToClient>([](auto& m) { m.totalPlayers = 9000; }), 32,
         le32(9000)},
        {"loginReply totalTeams", with<TLoginReplyToClient>([](auto& m) { m.totalTeams = 80; }), 36, le32(80)},
        {"loginReply nationPlayers[19]", with<TLoginReplyToClient>([](auto& m) { m.nationPlayers[19] = 6; }), 116,
         le32(6)},
        {"loginReply nationIndex[0]", with<TLoginReplyToClient>([](auto& m) { m.nationIndex[0] = 233; }), 120,
         {233}},
        {"loginReply teamRole", with<TLoginReplyToClient>([](auto& m) { m.teamRole = 2; }), 140, {2}},
        {"loginReply askHomeNation", with<TLoginReplyToClient>([](auto& m) { m.askHomeNation = true; }), 141, {1}},
        {"loginReply banMarker", with<TLoginReplyToClient>([](auto& m) { m.banMarker = true; }), 142, {1}},
        {"loginReply username", with<TLoginReplyToClient>([](auto& m) { m.username = "ann"; }), 144, str("ann")},
        {"loginReply teamName", with<TLoginReplyToClient>([](auto& m) { m.teamName = "Reds"; }), 160, str("Reds")},
        {"loginReply token", with<TLoginReplyToClient>([](auto& m) { m.token = "tok"; }), 181, str("tok")},
        {"appearance>C body..number", with<TAppearanceToClient>([](auto& m) {
             // body, skin, hair and number are consecutive bytes 4-7; the two trailing zeros are
             // the untouched shoeColour at 8-9.
             m.body = 2;
             m.skin = 3;
             m.hair = 4;
             m.number = 5;
         }),
         4, {2, 3, 4, 5, 0, 0}},
        {"appearance>C shoeColour", with<TAppearanceToClient>([](auto& m) { m.shoeColour = 0x1234; }), 8,
         {0x34, 0x12}},
        {"saveAppearance all", with<TSaveAppearanceToServer>([](auto& m) {
             // Seven u8 fields fill bytes 4-10; the final expected 0 is byte 11, padding in this
             // 12-byte record.
             m.body = 1;
             m.skin = 2;
             m.hair = 3;
             m.number = 4;
             m.shoeRed = 5;
             m.shoeGreen = 6;
             m.shoeBlue = 7;
         }),
         4, {1, 2, 3, 4, 5, 6, 7, 0}},
        {"lookingForTeam", with<TLookingForTeamToServer>([](auto& m) { m.looking = true; }), 4, {1}},
        {"usersOnline", with<TUsersOnlineToClient>([](auto& m) { m.usersOnline = 321; }), 4, le32(321)},
        {"reserved", with<TReservedToClient>([](auto& m) { m.reserved = {1, 2, 3, 4, 5, 6}; }), 4,
         {1, 2, 3, 4, 5, 6}},
        {"onlineStatus>C", with<TOnlineStatusToClient>([](auto& m) { m.online = true; }), 4, {1, 0}},
        {"onlineStatus>S", with<TOnlineStatusToServer>([](auto& m) { m.playerId = 0x01000000; }), 4,
         le32(0x01000000)},
    });
}

TEST(MasterAccountRecords, StringsAreSentTruncatedAndReadCutToCapacity) {
    // Sending: a name longer than str[15] goes out as its first 15 characters.
    TLoginToServer login;
    // 26 letters, past the username's capacity of 15.
    login.username = "abcdefghijklmnopqrstuvwxyz";
    const Bytes b = encodeRecord(login);
    // Bytes 4-19 are the length byte and the first 15 letters.
    EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 20), str("abcdefghijklmno"));
    // Byte 20 is the password's length byte, still zero, so the cut name did not spill into the
    // next field.
    EXPECT_EQ(b[20], 0);  // the password field is untouched

    // Receiving: a length byte above the capacity in the record's last field.
    Bytes hello = encodeRecord(THelloToClient{});
    // The length byte 200 exceeds capacity 5. Since hello is 10 bytes and this is its last field,
    // only bytes 5-9 follow, filled with '9'.
    hello[4] = 200;
    std::fill(hello.begin() + 5, hello.end(), '9');
    THelloToClient h;
    ASSERT_TRUE(decodeRecord(hello, h));
    // The decoder keeps only the field's capacity of 5 characters.
    EXPECT_EQ(h.clientVersion.view(), "99999");
}

TEST(MasterAccountRecords, AnyNonZeroByteReadsAsTrue) {
    Bytes b = encodeRecord(TOnlineStatusToClient{});
    // Any non-zero value, here 0x80, must decode as true.
    b[4] = 0x80;
    TOnlineStatusToClient got;
    ASSERT_TRUE(decodeRecord(b, got));
    EXPECT_TRUE(got.online);
    // Re-encoding writes true back as 1, not the 0x80 that was received.
    EXPECT_EQ(encodeRecord(got)[4], 1);
}
