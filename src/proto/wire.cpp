/*
 * Bounds-checked little-endian field access over one record buffer. Reader and writer each send
 * every field through their own at(), which yields exactly the requested bytes or an empty span
 * that clears ok_. Each typed accessor then builds or splits the value byte by byte, low byte
 * first, so a short record reads as zeros and an unwritten field keeps the buffer's zeros.
 */
#include "proto/wire.h"

namespace kf {

std::span<const std::uint8_t> TWireReader::at(std::size_t offset, std::size_t n) {
    // The test is written as n > size - offset, not offset + n > size, so a huge offset or n
    // cannot wrap around; offset is tested first so the subtraction cannot underflow. Example:
    // size 10, offset 8, n 4 gives 4 > 2, so it fails.
    if (offset > bytes_.size() || n > bytes_.size() - offset) {
        ok_ = false;
        return {};
    }
    return bytes_.subspan(offset, n);
}

std::uint8_t TWireReader::u8(std::size_t offset) {
    std::span<const std::uint8_t> b = at(offset, 1);
    return b.empty() ? 0 : b[0];
}

bool TWireReader::flag(std::size_t offset) { return u8(offset) != 0; }

std::int16_t TWireReader::i16(std::size_t offset) {
    std::span<const std::uint8_t> b = at(offset, 2);
    if (b.empty()) return 0;
    // The two casts give two's complement: bytes 0xFE 0xFF make 0xFFFE, which reads as -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}

std::int32_t TWireReader::i32(std::size_t offset) {
    std::span<const std::uint8_t> b = at(offset, 4);
    if (b.empty()) return 0;
    // Each byte is widened to 32 bits before shifting, so b[3] << 24 cannot overflow a signed int.
    std::uint32_t v = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                      std::uint32_t{b[3]} << 24;
    return static_cast<std::int32_t>(v);
}

std::span<std::uint8_t> TWireWriter::at(std::size_t offset, std::size_t n) {
    if (offset > bytes_.size() || n > bytes_.size() - offset) {
        ok_ = false;
        return {};
    }
    return std::span<std::uint8_t>(bytes_).subspan(offset, n);
}

void TWireWriter::u8(std::size_t offset, std::uint8_t v) {
    std::span<std::uint8_t> b = at(offset, 1);
    if (!b.empty()) b[0] = v;
}

void TWireWriter::i16(std::size_t offset, std::int16_t v) {
    std::span<std::uint8_t> b = at(offset, 2);
    if (b.empty()) return;
    auto u = static_cast<std::uint16_t>(v);
    b[0] = static_cast<std::uint8_t>(u);
    b[1] = static_cast<std::uint8_t>(u >> 8);
}

void TWireWriter::i32(std::size_t offset, std::int32_t v) {
    std::span<std::uint8_t> b = at(offset, 4);
    if (b.empty()) return;
    auto u = static_cast<std::uint32_t>(v);
    // Byte i takes bits 8i to 8i+7, so 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace kf
