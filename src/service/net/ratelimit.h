#pragma once
// At most `burst` actions at once and one per `intervalMs` on average, on a
// monotonic millisecond clock. It keeps the time from which the next action
// would wait (the generic cell rate algorithm), so it needs no timer and one
// integer per limited thing.

#include <QtGlobal>

#include <limits>

namespace kf {

class TRateLimit {
public:
    // An interval of 0 or less, or a burst below 1, allows everything.
    TRateLimit(int intervalMs, int burst) : intervalMs_(intervalMs), burst_(burst) {}

    // True when the action may happen now (and counts it); false when it
    // would exceed the limit (and counts nothing).
    bool take(qint64 nowMs);

private:
    qint64 intervalMs_;
    qint64 burst_;
    // Until when the actions taken so far have booked the limit; the first
    // action, whenever the clock starts, finds nothing booked.
    qint64 busyUntil_ = std::numeric_limits<qint64>::min();
};

}  // namespace kf
