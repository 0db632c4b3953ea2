/*
 * Tests TWireReader and TWireWriter, which read and write little-endian fields at byte offsets in
 * a buffer. A read out of range returns zero or an empty string, and a write out of range is
 * dropped. Either one sets an error that ok() goes on reporting for the rest of the object's life.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "proto/wire.h"

using namespace kf;

TEST(WireReader, ReadsLittleEndianSignedFields) {
    // 0x34, 0x12 reads as 0x1234 and 0xFE, 0xFF, 0xFF, 0xFF as -2, so both widths are
    // little-endian and signed; the last byte 0x80 checks that u8 gives 128, not -128.
    const std::vector<std::uint8_t> bytes{0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x80};
    TWireReader r(bytes);
    EXPECT_EQ(r.i16(0), 0x1234);
    EXPECT_EQ(r.i16(2), -1);
    EXPECT_EQ(r.i32(4), 0x12345678);
    EXPECT_EQ(r.i32(8), -2);
    EXPECT_EQ(r.u8(12), 0x80);
    EXPECT_TRUE(r.flag(12));
    EXPECT_TRUE(r.ok());
}

TEST(WireReader, AnyNonZeroByteIsTrue) {
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    TWireReader r(bytes);
    EXPECT_FALSE(r.flag(0));
    EXPECT_TRUE(r.flag(1));
    EXPECT_TRUE(r.flag(2));
    EXPECT_TRUE(r.flag(3));
}

TEST(WireReader, FieldPastTheEndReadsZeroAndTheErrorSticks) {
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6};
    // In the 6-byte buffer each row needs at least one byte past index 5. static_cast<size_t>(-2)
    // plus 4 wraps to 2, so the last row expects a rejection even though the wrapped end lies
    // inside the buffer.
    struct Row { const char* what; int field; std::size_t offset; } rows[] = {
        {"byte at the end", 1, 6}, {"int16 straddling the end", 2, 5}, {"int32 straddling the end", 4, 3},
        {"int32 far out", 4, 1000}, {"offset near size_t max", 4, static_cast<std::size_t>(-2)},
    };
    for (const Row& row : rows) {
        TWireReader r(bytes);
        std::int32_t v = row.field == 1 ? r.u8(row.offset) : row.field == 2 ? r.i16(row.offset) : r.i32(row.offset);
        EXPECT_EQ(v, 0) << row.what;
        EXPECT_FALSE(r.ok()) << row.what;
        // Later reads inside the bytes still work, but the error stays.
        EXPECT_EQ(r.i16(0), 0x0201) << row.what;
        EXPECT_FALSE(r.ok()) << row.what;
    }
}

TEST(WireReader, StringsAreCutToCapacityAndEmptyPastTheEnd) {
    // str[3] at 1 claiming 200 characters, then a str[3] that does not fit.
    const std::vector<std::uint8_t> bytes{9, 200, 'a', 'b', 'c', 2, 'x'};
    TWireReader r(bytes);
    // The length byte claims 200 but the capacity is 3, so only "abc" is taken.
    EXPECT_EQ(r.str<3>(1).view(), "abc");
    EXPECT_TRUE(r.ok());
    // A str<3> takes 4 bytes, so at offset 5 it needs bytes 5 to 8 of a 7-byte buffer.
    EXPECT_TRUE(r.str<3>(5).empty());
    EXPECT_FALSE(r.ok());
}

TEST(WireReader, ArraysReadAtTheirNaturalStride) {
    // The ints sit at 4 and 8; each TStr<2> spans 3 bytes, a length then two characters, so the
    // two names start at 12 and 15.
    const std::vector<std::uint8_t> bytes{0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 2, 'h', 'i', 0, 1, 'z', 0};
    TWireReader r(bytes);
    std::array<std::int32_t, 2> ints{};
    std::array<TStr<2>, 2> names{};
    r(4, ints);
    r(12, names);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], 0x7FFFFFFF);
    EXPECT_EQ(names[0].view(), "hi");
    EXPECT_EQ(names[1].view(), "");  // length 0, the characters after it are padding
    EXPECT_TRUE(r.ok());
    std::array<std::int32_t, 5> tooMany{};
    // Five ints from offset 4 would need bytes 4 to 23 of these 19.
    r(4, tooMany);
    EXPECT_FALSE(r.ok());
}

TEST(WireWriter, FillsAZeroedBufferOfTheGivenSize) {
    // TStr<4>("ab") at 10 writes length 2, 'a', 'b' and two zero padding bytes over 10 to 14;
    // bytes 2, 3 and 15 keep the buffer's initial zeros.
    TWireWriter w(16);
    w.i16(0, -1);
    w.i32(4, -2);
    w.u8(8, 7);
    w.flag(9, true);
    w.str(10, TStr<4>("ab"));
    EXPECT_TRUE(w.ok());
    const std::vector<std::uint8_t> want{0xFF, 0xFF, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 7, 1, 2, 'a', 'b', 0, 0, 0};
    EXPECT_EQ(w.bytes(), want);
}

TEST(WireWriter, AFieldThatDoesNotFitIsDroppedAndFlagged) {
    // In an 8-byte buffer an int32 at 6 needs bytes 6 to 9, an int16 at 8 needs 8 and 9, and a
    // TStr<3> at 5 needs 5 to 8. Each row must leave every byte zero, so no part of a field that
    // does not fit is written.
    struct Row { const char* what; std::size_t offset; int field; } rows[] = {
        {"int32 straddling the end", 6, 4}, {"int16 past the end", 8, 2}, {"string straddling the end", 5, 0},
    };
    for (const Row& row : rows) {
        TWireWriter w(8);
        if (row.field == 4) w.i32(row.offset, -1);
        if (row.field == 2) w.i16(row.offset, -1);
        if (row.field == 0) w.str(row.offset, TStr<3>("abc"));
        EXPECT_FALSE(w.ok()) << row.what;
        EXPECT_EQ(w.bytes(), std::vector<std::uint8_t>(8, 0)) << row.what;
    }
}
