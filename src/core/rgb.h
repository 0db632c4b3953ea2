#pragma once
// An opaque colour, one byte a channel: kit and HUD colours, and the colours
// the settings store as "R,G,B".

#include <cstdint>

namespace kf {

struct TRGB {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const TRGB&, const TRGB&) = default;
};

// A colour in 16 bits, 5 red, 6 green, 5 blue: the shoe colour of the
// appearance answer, which has two spare bytes for it.
constexpr std::uint16_t toRgb565(TRGB c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}
// Each channel widened by repeating its top bits, so 0 and full stay 0 and 255.
constexpr TRGB fromRgb565(std::uint16_t v) {
    const unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    return {static_cast<std::uint8_t>((r << 3) | (r >> 2)), static_cast<std::uint8_t>((g << 2) | (g >> 4)),
            static_cast<std::uint8_t>((b << 3) | (b >> 2))};
}

}  // namespace kf
