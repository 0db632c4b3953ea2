#pragma once
// What the stream fuzz targets share: cutting the input into deliveries the
// way a socket might, and the checks every record handed on must pass. A
// failed check aborts, which libFuzzer reports as a finding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "proto/master.h"

namespace kf::fuzz {

inline void require(bool ok) {
    if (!ok) std::abort();
}

// The first input byte chooses how the rest is cut into deliveries (0: all at
// once), so records split across reads are explored as well. When the stream
// falls out of step the receiver starts over, as after a reconnect.
inline void feedStream(TRecordSplitter& splitter, TDirection incoming, std::span<const std::uint8_t> input,
                       const TRecordSink& sink) {
    if (input.empty()) return;
    const std::uint8_t pattern = input[0];
    std::span<const std::uint8_t> rest = input.subspan(1);
    std::uint32_t lcg = pattern;
    while (!rest.empty()) {
        std::size_t n = rest.size();
        if (pattern != 0) {
            lcg = lcg * 1103515245u + 12345u;
            n = std::min<std::size_t>(n, 1 + (lcg >> 16) % (2u * pattern));
        }
        if (splitter.feed(rest.first(n), sink) == TSplitState::outOfStep) {
            const int type = splitter.outOfStepType();
            require(type > 0 && masterRecordSize(incoming, type) == 0);
            splitter.reset();
        }
        require(splitter.pending() < kMaxMasterRecordSize);
        rest = rest.subspan(n);
    }
}

// A record the splitter hands on has a known type and exactly that type's
// size: it must decode, and its re-encoding must be as long and decode alike.
template <class Decode>
void checkRecord(std::span<const std::uint8_t> record, Decode decode) {
    const auto decoded = decode(record);
    require(decoded.has_value());
    std::visit(
        [&](const auto& m) {
            const std::vector<std::uint8_t> again = encodeRecord(m);
            require(again.size() == record.size());
            const auto redecoded = decode(again);
            require(redecoded.has_value() && *redecoded == *decoded);
        },
        *decoded);
}

}  // namespace kf::fuzz
