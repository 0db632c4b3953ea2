/*
 * Cuts a byte stream into whole records in one fixed buffer. It first gathers the two type bytes,
 * then asks sizeOf_ for the record's full size, type bytes included, and hands each completed
 * record to the sink. stop and reset bump generation_, which ends a feed in progress.
 */
#include "proto/framing.h"

#include <algorithm>
#include <utility>

namespace kf {

namespace {
constexpr std::size_t kTypeBytes = 2;
}

TRecordSplitter::TRecordSplitter(TRecordSizeFn sizeOf, std::size_t maxRecordSize)
    : sizeOf_(std::move(sizeOf)), buffer_(std::max(maxRecordSize, kTypeBytes)) {}

TSplitState TRecordSplitter::feed(std::span<const std::uint8_t> bytes, const TRecordSink& sink) {
    const unsigned generation = generation_;
    // If the sink calls stop or reset, the loop ends instead of feeding the old stream's bytes
    // into the new state.
    while (state_ == TSplitState::inStep && generation == generation_) {
        if (need_ == 0 && have_ == kTypeBytes) {
            takeType();
            continue;
        }
        if (need_ != 0 && have_ == need_) {
            const std::size_t size = need_;
            have_ = 0;
            need_ = 0;
            sink(std::span<const std::uint8_t>(buffer_.data(), size));
            continue;
        }
        if (bytes.empty()) break;
        // For example, with need_ = 10 and have_ = 2, up to 8 more bytes are copied.
        const std::size_t want = (need_ == 0 ? kTypeBytes : need_) - have_;
        const std::size_t n = std::min(want, bytes.size());
        std::copy_n(bytes.begin(), n, buffer_.begin() + static_cast<std::ptrdiff_t>(have_));
        have_ += n;
        bytes = bytes.subspan(n);
    }
    return state_;
}

// The type is complete: skip it, size the record, or fall out of step.
void TRecordSplitter::takeType() {
    // The type is little-endian and signed: bytes 05 00 give 5, and a high byte of 0x80 or more
    // gives a negative type.
    const auto type = static_cast<std::int16_t>(static_cast<std::uint16_t>(buffer_[0] | buffer_[1] << 8));
    if (type <= 0) {
        have_ = 0;
        return;
    }
    const int size = sizeOf_ ? sizeOf_(type) : 0;
    // A missing sizeOf_, a size smaller than the type, or a size larger than the buffer all stop
    // the stream.
    if (size < static_cast<int>(kTypeBytes) || static_cast<std::size_t>(size) > buffer_.size()) {
        state_ = TSplitState::outOfStep;
        outOfStepType_ = type;
        have_ = 0;
        return;
    }
    need_ = static_cast<std::size_t>(size);
}

void TRecordSplitter::stop() {
    state_ = TSplitState::stopped;
    have_ = 0;
    need_ = 0;
    ++generation_;
}

void TRecordSplitter::reset() {
    state_ = TSplitState::inStep;
    outOfStepType_ = 0;
    have_ = 0;
    need_ = 0;
    ++generation_;
}

}  // namespace kf
