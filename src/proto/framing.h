#pragma once
// Splits the byte stream of a TCP link into whole records.
//
// The links carry fixed-size records with no length field: the 16-bit type in
// bytes 0-1 alone says how long a record is, so a receiver stays in step only
// while it knows every type it receives. The splitter is fed whatever the
// socket delivered and hands on each complete record (type and all bytes of
// that type's size) in arrival order; a record cut across several deliveries
// waits in a buffer of at most one record.
//
//  - A type of 0 or below consumes its two bytes and is skipped silently.
//  - A positive type the size function does not know (size 0), or a size
//    outside 2..maxRecordSize, puts the splitter out of step for good: the
//    bytes that follow cannot be told apart. The caller logs "mtype " and the
//    type (outOfStepType()) and closes or reopens the connection, then reset().
//
// The size function is passed in, so each link brings its own catalogue.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kf {

// Total size of a record of the given type, 0 for a type the link does not know.
using TRecordSizeFn = std::function<int(int type)>;
// Receives one whole record; the span is valid only during the call.
using TRecordSink = std::function<void(std::span<const std::uint8_t> record)>;

enum class TSplitState : std::uint8_t {
    inStep,     // feeding on
    outOfStep,  // an unknown type arrived; everything after it is dropped
    stopped,    // the caller gave up on this stream (stop()); feeds are ignored
};

class TRecordSplitter {
public:
    TRecordSplitter(TRecordSizeFn sizeOf, std::size_t maxRecordSize);

    // Hands every record completed by these bytes to the sink, in order. The
    // sink may call stop() or reset(); the rest of this feed is then dropped.
    // It must not feed the same splitter.
    TSplitState feed(std::span<const std::uint8_t> bytes, const TRecordSink& sink);

    TSplitState state() const { return state_; }
    // The type that put the splitter out of step; 0 while in step.
    int outOfStepType() const { return outOfStepType_; }
    // Bytes of an incomplete record held back for the next feed.
    std::size_t pending() const { return have_; }

    // Drops what is buffered and ignores every further feed until reset().
    void stop();
    // Starts over, in step and empty: for a new connection.
    void reset();

private:
    void takeType();

    TRecordSizeFn sizeOf_;
    std::vector<std::uint8_t> buffer_;  // one record at most
    std::size_t have_ = 0;              // bytes of the current record in buffer_
    std::size_t need_ = 0;              // its total size; 0 while the type is incomplete
    TSplitState state_ = TSplitState::inStep;
    int outOfStepType_ = 0;
    unsigned generation_ = 0;  // bumped by stop() and reset(), so a feed notices either
};

}  // namespace kf
