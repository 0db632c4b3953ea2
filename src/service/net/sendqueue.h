#pragma once
// Bytes waiting for a peer that does not take them as fast as they come.
// They wait in a chain of fixed-size blocks; a block is freed as soon as its
// last byte has gone out, so a client that always has a little backlog costs
// that backlog and not everything it was ever sent. An empty queue holds no
// memory at all (thousands of idle connections each have one).

#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace kf {

class TSendQueue {
public:
    static constexpr std::size_t kBlockSize = 16 * 1024 - 64;

    TSendQueue() = default;
    ~TSendQueue() { clear(); }
    TSendQueue(const TSendQueue&) = delete;
    TSendQueue& operator=(const TSendQueue&) = delete;

    void append(std::span<const std::uint8_t> bytes);
    // Fills up to `max` spans with the oldest unsent bytes, in order, for
    // one gathered write; returns how many it filled.
    int gather(iovec* out, int max) const;
    // Forgets the first `n` bytes (at most size()), which have gone out.
    void consume(std::size_t n);
    void clear();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The memory the waiting bytes take: whole blocks.
    std::size_t heldBytes() const;

private:
    struct TBlock {
        std::unique_ptr<TBlock> next;
        std::size_t begin = 0;  // first unsent byte
        std::size_t end = 0;    // one past the last byte written
        std::uint8_t bytes[kBlockSize];
    };
    void popFront();

    std::unique_ptr<TBlock> head_;
    TBlock* tail_ = nullptr;
    std::size_t blocks_ = 0;
    std::size_t size_ = 0;
};

}  // namespace kf
