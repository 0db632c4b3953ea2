// The code page at the wire: what each direction makes of every kind of
// character, undefined bytes and malformed UTF-8 included.

#include <gtest/gtest.h>

#include <string>

#include "core/cp1252.h"

using namespace kf;

namespace {

// One case: name labels a failure, in is the text given and out is the expected result.
struct Row {
    const char* name;
    std::string in;
    std::string out;
};

TEST(Cp1252, ToUtf8) {
    // Strings holding NUL are built with an explicit length, since a literal stops at its first
    // NUL. "\x81" "b" is split because b is a hex digit and would otherwise join the escape.
    const Row rows[] = {
        {"plain text", "Bob -- hi", "Bob -- hi"},
        {"high table", "\x80\x85\x92\x9f", "\u20ac\u2026\u2019\u0178"},
        {"Latin-1 half", "\xe5land \xe9t\xe9 \xff", "\u00e5land \u00e9t\u00e9 \u00ff"},
        {"undefined bytes are visible", std::string("a\x81" "b\x8d\x8f\x90\x9d"), "a\ufffdb\ufffd\ufffd\ufffd\ufffd"},
        {"NUL stays one character", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Row& r : rows) EXPECT_EQ(cp1252ToUtf8(r.in), r.out) << r.name;
}

// A valid character with no byte in the code page becomes one '?', whatever its UTF-8 length.
// Malformed input gives one '?' per rejected byte, and a byte that broke a sequence is read again
// as a character of its own.
TEST(Cp1252, FromUtf8) {
    const Row rows[] = {
        {"plain text", "Bob -- hi", "Bob -- hi"},
        {"high table", "you\u2019ll \u20ac \u0152\u0178", "you\x92ll \x80 \x8c\x9f"},
        {"Latin-1 half", "\u00e9t\u00e9 \u00a0\u00ff", "\xe9t\xe9 \xa0\xff"},
        {"CJK: one mark per character", "\u4e2d\u6587.", "??."},
        {"Cyrillic", "\u041f\u0440\u0438\u0432\u0435\u0442", "??????"},
        {"emoji outside the plane", "go \U0001F600 go", "go ? go"},
        {"C1 controls are not the high table", "\u0080\u0092", "??"},
        {"stray continuation byte", "a\x80z", "a?z"},
        {"cut sequence keeps the next character", "\xe4\xb8z", "??z"},
        {"bad continuation keeps the next character", "\xc3(", "?("},
        {"overlong NUL", "\xc0\x80z", "??z"},
        {"surrogate", "\xed\xa0\x80", "???"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "????"},
        {"cut at the end", "ok\xe2\x82", "ok??"},
    };
    for (const Row& r : rows) EXPECT_EQ(utf8ToCp1252(r.in), r.out) << r.name;
}

// Every byte the code page defines comes back as itself.
TEST(Cp1252, EveryDefinedByteRoundTrips) {
    // The five bytes the code page leaves undefined decode to U+FFFD and come back as
    // kCp1252Replacement instead of themselves.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::string back = utf8ToCp1252(cp1252ToUtf8(one));
        const bool undefined = b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d;
        EXPECT_EQ(back, undefined ? std::string(1, kCp1252Replacement) : one) << b;
    }
}

}  // namespace
