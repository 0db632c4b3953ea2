#pragma once
// The secrets a login hands out, drawn from libsodium's generator.

#include <QByteArray>

#include <array>
#include <cstdint>

namespace kf {

inline constexpr int kTokenLength = 32;  // the web token's str[32]

// A positive 31-bit number, never 0 (0 reads as "no session" on the game servers).
std::int32_t randomSessionKey();
// kTokenLength characters from A-Z, a-z and 0-9: safe in web requests as they are.
QByteArray randomToken();
std::array<std::uint8_t, 4> randomChallenge();

}  // namespace kf
