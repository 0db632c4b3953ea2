/*
 * Draws session keys, web tokens and verification challenges from libsodium's generator; the
 * library is initialised once, on first use, and the process aborts if that fails.
 */
#include "service/master/sessionrandom.h"

#include <sodium.h>

#include <cstdlib>

namespace kf {

namespace {

void ensureSodium() {
    // Without a working generator no secret may be handed out at all.
    static const bool ready = sodium_init() >= 0;
    if (!ready) std::abort();
}

}  // namespace

std::int32_t randomSessionKey() {
    ensureSodium();
    // randombytes_uniform(0x7fffffff) yields 0 to 0x7ffffffe, so the +1 gives 1 to 0x7fffffff.
    return static_cast<std::int32_t>(randombytes_uniform(0x7fffffffu)) + 1;
}

QByteArray randomToken() {
    ensureSodium();
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray token(kTokenLength, '\0');
    // sizeof counts the terminating NUL, so the minus one keeps each index within the 62 letters
    // and digits.
    for (char& c : token) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return token;
}

std::array<std::uint8_t, 4> randomChallenge() {
    ensureSodium();
    std::array<std::uint8_t, 4> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace kf
