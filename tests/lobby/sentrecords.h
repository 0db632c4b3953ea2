#pragma once
// The records a master client sends, kept in the test instead of going out
// on a socket.

#include <cstdint>
#include <span>
#include <vector>

#include "master/masterclient.h"
#include "proto/record.h"

namespace kf::test {

using TSentRecords = std::vector<std::vector<std::uint8_t>>;

// From now on every record client sends is appended to sent (which must outlive it).
inline void recordSends(TMasterClient& client, TSentRecords& sent) {
    client.io.send = [&sent](std::span<const std::uint8_t> r) {
        sent.emplace_back(r.begin(), r.end());
        return true;
    };
}

// The records of type M among sent, decoded, in the order they went.
template <class M>
std::vector<M> sentOf(const TSentRecords& sent) {
    std::vector<M> out;
    for (const auto& r : sent) {
        M m;
        if ((r[0] | r[1] << 8) == M::type && decodeRecord(r, m)) out.push_back(m);
    }
    return out;
}

}  // namespace kf::test
