/*
 * Keeps unsent bytes in a singly linked list of fixed-size blocks. append fills the tail block and
 * links new ones. gather exposes the unsent ranges of the first blocks as iovecs without copying.
 * consume advances the head's begin and frees blocks that are fully sent. size_ counts unsent
 * bytes and blocks_ counts allocated blocks.
 */
#include "service/net/sendqueue.h"

#include <algorithm>
#include <cstring>

namespace kf {

// Whole blocks count, so a single queued byte holds a full block of memory.
std::size_t TSendQueue::heldBytes() const { return blocks_ * sizeof(TBlock); }

void TSendQueue::append(std::span<const std::uint8_t> bytes) {
    size_ += bytes.size();
    while (!bytes.empty()) {
        // A new block is linked when there is none or the tail is full; sent space at a block's
        // front is never reused.
        if (tail_ == nullptr || tail_->end == kBlockSize) {
            // Not value-initialised: the bytes are written before they are read.
            auto block = std::unique_ptr<TBlock>(new TBlock);
            TBlock* raw = block.get();
            (tail_ ? tail_->next : head_) = std::move(block);
            tail_ = raw;
            ++blocks_;
        }
        const std::size_t n = std::min(bytes.size(), kBlockSize - tail_->end);
        std::memcpy(tail_->bytes + tail_->end, bytes.data(), n);
        tail_->end += n;
        bytes = bytes.subspan(n);
    }
}

int TSendQueue::gather(iovec* out, int max) const {
    int n = 0;
    for (const TBlock* b = head_.get(); b != nullptr && n < max; b = b->next.get(), ++n) {
        // iovec takes a non-const pointer, while sendmsg only reads from it.
        out[n].iov_base = const_cast<std::uint8_t*>(b->bytes) + b->begin;
        out[n].iov_len = b->end - b->begin;
    }
    return n;
}

void TSendQueue::consume(std::size_t n) {
    // Clamped to size_, so an over-large count cannot run past the last block.
    n = std::min(n, size_);
    size_ -= n;
    while (n > 0) {
        const std::size_t taken = std::min(n, head_->end - head_->begin);
        head_->begin += taken;
        n -= taken;
        if (head_->begin == head_->end) popFront();
    }
}

void TSendQueue::popFront() {
    // Unlinked one by one: a long chain is never freed by recursion.
    head_ = std::move(head_->next);
    // tail_ is reset with the last block, so the next append starts a new chain.
    if (!head_) tail_ = nullptr;
    --blocks_;
}

void TSendQueue::clear() {
    while (head_) popFront();
    size_ = 0;
}

}  // namespace kf
