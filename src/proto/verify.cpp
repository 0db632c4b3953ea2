#include "proto/verify.h"

namespace kf {

namespace {

// The fixed key of the derivation; changing it splits old clients from new services.
constexpr std::uint64_t kVerifyKey = 0x4b69636b6669656cULL;
constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

// The finaliser of SplitMix64: a bijection in which every input bit reaches
// every output bit.
constexpr std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t absorb(std::uint64_t state, std::uint64_t value) { return mix(state ^ mix(value + kGolden)); }

}  // namespace

TVerifyAnswer verifyAnswer(const TVerifyChallenge& challenge, std::string_view clientVersion) {
    std::uint64_t state = mix(kVerifyKey);
    // Position and length go in with each value, so that no two inputs share a stream.
    for (std::size_t i = 0; i < challenge.size(); ++i) state = absorb(state, challenge[i] | (i << 8));
    state = absorb(state, clientVersion.size() | 0x10000);
    for (std::size_t i = 0; i < clientVersion.size(); ++i)
        state = absorb(state, static_cast<std::uint8_t>(clientVersion[i]) | ((i + 0x100) << 8));
    TVerifyAnswer answer{};
    for (std::size_t i = 0; i < answer.size(); ++i) {
        state = mix(state + kGolden * (i + 1));
        answer[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 32));
    }
    return answer;
}

}  // namespace kf
