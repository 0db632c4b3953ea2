#pragma once
// The client-verification answer of the master link: the service sends four
// challenge bytes (`verify`), the client answers with four int32 values
// derived from them and its client version. Both sides call the same
// function, so a client answers only if it was built with this derivation
// and speaks the version the service expects.
#include <array>
#include <cstdint>
#include <string_view>

namespace kf {

using TVerifyChallenge = std::array<std::uint8_t, 4>;
using TVerifyAnswer = std::array<std::int32_t, 4>;

// A keyed mix: every challenge byte and every character of the version
// changes every word of the answer.
TVerifyAnswer verifyAnswer(const TVerifyChallenge& challenge, std::string_view clientVersion);

}  // namespace kf
