#pragma once
// What every wire record of the TCP links has in common, and the generic
// encoder and decoder built on its layout function.
//
// A record type is a plain struct with
//   static constexpr std::int16_t type;        the message type in bytes 0-1
//   static constexpr TDirection direction;     who receives it
//   static constexpr std::size_t size;         total bytes, type included
//   static constexpr std::string_view name;    for logs
//   static constexpr void fields(auto& io, auto& m);   io(offset, m.field) per field
// and optionally `static constexpr bool repeatsType = true` for the client
// records that repeat the type in bytes 2-3 (everyone else sends zeros there;
// receivers ignore those bytes either way).
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "proto/wire.h"

namespace kf {

enum class TDirection : std::uint8_t { toClient, toServer };

template <class M>
concept WireRecord = std::default_initializable<M> && requires(TWireReader& r, TWireWriter& w, M& m, const M& cm) {
    { M::type } -> std::convertible_to<std::int16_t>;
    { M::direction } -> std::convertible_to<TDirection>;
    { M::size } -> std::convertible_to<std::size_t>;
    { M::name } -> std::convertible_to<std::string_view>;
    M::fields(r, m);
    M::fields(w, cm);
};

template <WireRecord M>
constexpr bool repeatsTypeOf() {
    if constexpr (requires { M::repeatsType; }) {
        return M::repeatsType;
    } else {
        return false;
    }
}

// Exactly M::size bytes: the type, bytes 2-3, the fields, zeros elsewhere.
template <WireRecord M>
std::vector<std::uint8_t> encodeRecord(const M& m) {
    TWireWriter w(M::size);
    w.i16(0, M::type);
    if constexpr (repeatsTypeOf<M>()) w.i16(2, M::type);
    M::fields(w, m);
    return std::move(w).release();
}

// Accepts exactly one whole record of type M (as the record splitter yields
// it); anything shorter, longer or of another type is refused and leaves m as it was.
template <WireRecord M>
bool decodeRecord(std::span<const std::uint8_t> bytes, M& m) {
    if (bytes.size() != M::size) return false;
    TWireReader r(bytes);
    if (r.i16(0) != M::type) return false;
    M out{};
    M::fields(r, out);
    if (!r.ok()) return false;
    m = out;
    return true;
}

// One row of a catalogue, as the framing and the logs need it.
struct TRecordInfo {
    std::int16_t type = 0;
    TDirection direction = TDirection::toClient;
    std::size_t size = 0;
    std::string_view name;
};

template <class Variant>
struct TCatalogueOf;
template <WireRecord... M>
struct TCatalogueOf<std::variant<M...>> {
    static constexpr std::array<TRecordInfo, sizeof...(M)> rows{{{M::type, M::direction, M::size, M::name}...}};
};

// Compile-time check of a layout against the rules of the wire: every field
// after bytes 0-3 and inside the record, no two fields sharing a byte, int16
// and int32 at multiples of their width, and a total size that is a multiple
// of 4 when an int32 is present and of 2 otherwise.
class TLayoutCheck {
public:
    static constexpr std::size_t maxSize = 1024;

    constexpr explicit TLayoutCheck(std::size_t size) : size_(size), ok_(size >= 4 && size <= maxSize) {}

    template <class T>
    constexpr void operator()(std::size_t offset, const T& v) {
        if constexpr (isWireArray<T>) {
            using E = typename T::value_type;
            for (std::size_t i = 0; i < v.size(); ++i) (*this)(offset + i * wireWidth<E>, v[i]);
        } else {
            constexpr std::size_t width = wireWidth<T>;
            if constexpr (std::is_same_v<T, std::int32_t>) hasInt32_ = true;
            if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int16_t>) {
                if (offset % width != 0) ok_ = false;
            }
            if (offset < 4 || offset + width > size_ || size_ > maxSize) {
                ok_ = false;
                return;
            }
            for (std::size_t i = offset; i < offset + width; ++i) {
                if (used_[i]) ok_ = false;
                used_[i] = true;
            }
        }
    }

    constexpr bool ok() const { return ok_ && size_ % (hasInt32_ ? 4 : 2) == 0; }

private:
    std::size_t size_;
    bool ok_;
    bool hasInt32_ = false;
    std::array<bool, maxSize> used_{};
};

template <WireRecord M>
constexpr bool layoutIsSound() {
    TLayoutCheck check(M::size);
    const M m{};
    M::fields(check, m);
    return check.ok();
}

}  // namespace kf
