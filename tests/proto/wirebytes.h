#pragma once
// Helpers of the record tests: expected wire bytes written out by hand, and
// a table row that says where one named field must land in a record.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "proto/record.h"

namespace kf::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes le32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}

// A str[n] field as sent: the length byte, then the characters.
inline Bytes str(const std::string& s) {
    Bytes b{static_cast<std::uint8_t>(s.size())};
    for (char c : s) b.push_back(static_cast<std::uint8_t>(c));
    return b;
}

// The encoding of a record of type M with only what `set` fills.
template <class M, class Set>
Bytes with(Set set) {
    M m;
    set(m);
    return encodeRecord(m);
}

struct FieldAt {
    const char* field;
    Bytes record;
    std::size_t offset;
    Bytes expect;
};

inline void expectFieldsAt(const std::vector<FieldAt>& rows) {
    for (const FieldAt& r : rows) {
        ASSERT_LE(r.offset + r.expect.size(), r.record.size()) << r.field;
        Bytes got(r.record.begin() + static_cast<std::ptrdiff_t>(r.offset),
                  r.record.begin() + static_cast<std::ptrdiff_t>(r.offset + r.expect.size()));
        EXPECT_EQ(got, r.expect) << r.field;
    }
}

}  // namespace kf::test
