#pragma once
// Field access for the fixed-size little-endian records of both TCP links.
//
// A record layout is written once, as a function that names every field with
// its offset from the start of the record (see proto/record.h). The same
// function drives TWireReader when decoding and TWireWriter when encoding, so
// the two directions cannot drift apart. Nothing here copies raw memory onto
// a struct: every field is assembled byte by byte.
//
// Field kinds of the wire:
//   byte    unsigned 8 bits           (std::uint8_t)
//   bool    a byte, non-zero is true  (bool; written as 1)
//   int16   signed 16 bits            (std::int16_t)
//   int32   signed 32 bits            (std::int32_t)
//   str[n]  length byte + n chars     (kf::TStr<n>)
//   arrays of those at their natural stride (std::array<T, K>)
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/kfstring.h"

namespace kf {

// Bytes one field takes on the wire.
template <class T>
struct TWireWidth;
template <>
struct TWireWidth<std::uint8_t> : std::integral_constant<std::size_t, 1> {};
template <>
struct TWireWidth<bool> : std::integral_constant<std::size_t, 1> {};
template <>
struct TWireWidth<std::int16_t> : std::integral_constant<std::size_t, 2> {};
template <>
struct TWireWidth<std::int32_t> : std::integral_constant<std::size_t, 4> {};
template <std::size_t N>
struct TWireWidth<TStr<N>> : std::integral_constant<std::size_t, N + 1> {};
template <class T, std::size_t K>
struct TWireWidth<std::array<T, K>> : std::integral_constant<std::size_t, K * TWireWidth<T>::value> {};

template <class T>
inline constexpr std::size_t wireWidth = TWireWidth<T>::value;

template <class T>
inline constexpr bool isWireArray = false;
template <class T, std::size_t K>
inline constexpr bool isWireArray<std::array<T, K>> = true;

// Reads fields at given offsets of one received record. A field that does not
// lie wholly inside the bytes reads as zero (or empty) and sets a sticky error
// that stays set for the reader's life, so a decoder checks ok() once at the end.
class TWireReader {
public:
    explicit TWireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t u8(std::size_t offset);
    bool flag(std::size_t offset);
    std::int16_t i16(std::size_t offset);
    std::int32_t i32(std::size_t offset);
    // The length byte is cut to N when the sender claims more. (Assigned from a
    // view into the record rather than through TStr::decode, which copies from
    // a null pointer when it empties the string first.)
    template <std::size_t N>
    TStr<N> str(std::size_t offset) {
        TStr<N> s;
        std::span<const std::uint8_t> field = at(offset, N + 1);
        if (field.empty()) return s;
        const std::size_t len = std::min<std::size_t>(field[0], N);
        s.assign(std::string_view(reinterpret_cast<const char*>(field.data() + 1), len));
        return s;
    }

    // The layout functions' entry points: one overload per field kind.
    void operator()(std::size_t offset, std::uint8_t& v) { v = u8(offset); }
    void operator()(std::size_t offset, bool& v) { v = flag(offset); }
    void operator()(std::size_t offset, std::int16_t& v) { v = i16(offset); }
    void operator()(std::size_t offset, std::int32_t& v) { v = i32(offset); }
    template <std::size_t N>
    void operator()(std::size_t offset, TStr<N>& v) {
        v = str<N>(offset);
    }
    template <class T, std::size_t K>
    void operator()(std::size_t offset, std::array<T, K>& v) {
        for (std::size_t i = 0; i < K; ++i) (*this)(offset + i * wireWidth<T>, v[i]);
    }

    bool ok() const { return ok_; }
    std::size_t size() const { return bytes_.size(); }

private:
    // The n bytes at offset, or an empty span (and the error set) when they are not all there.
    std::span<const std::uint8_t> at(std::size_t offset, std::size_t n);

    std::span<const std::uint8_t> bytes_;
    bool ok_ = true;
};

// Builds one record in a zero-filled buffer of the record's fixed size, so
// padding and unused bytes go out as zeros. A field that would not fit is
// dropped and sets a sticky error (a layout fault, never a data fault).
class TWireWriter {
public:
    explicit TWireWriter(std::size_t size) : bytes_(size, 0) {}

    void u8(std::size_t offset, std::uint8_t v);
    void flag(std::size_t offset, bool v) { u8(offset, v ? 1 : 0); }
    void i16(std::size_t offset, std::int16_t v);
    void i32(std::size_t offset, std::int32_t v);
    template <std::size_t N>
    void str(std::size_t offset, const TStr<N>& v) {
        std::span<std::uint8_t> field = at(offset, N + 1);
        if (!field.empty()) v.encode(field);
    }

    void operator()(std::size_t offset, const std::uint8_t& v) { u8(offset, v); }
    void operator()(std::size_t offset, const bool& v) { flag(offset, v); }
    void operator()(std::size_t offset, const std::int16_t& v) { i16(offset, v); }
    void operator()(std::size_t offset, const std::int32_t& v) { i32(offset, v); }
    template <std::size_t N>
    void operator()(std::size_t offset, const TStr<N>& v) {
        str(offset, v);
    }
    template <class T, std::size_t K>
    void operator()(std::size_t offset, const std::array<T, K>& v) {
        for (std::size_t i = 0; i < K; ++i) (*this)(offset + i * wireWidth<T>, v[i]);
    }

    bool ok() const { return ok_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> release() && { return std::move(bytes_); }

private:
    std::span<std::uint8_t> at(std::size_t offset, std::size_t n);

    std::vector<std::uint8_t> bytes_;
    bool ok_ = true;
};

}  // namespace kf
