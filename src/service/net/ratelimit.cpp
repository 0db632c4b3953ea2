#include "service/net/ratelimit.h"

#include <algorithm>

namespace kf {

bool TRateLimit::take(qint64 nowMs) {
    if (intervalMs_ <= 0 || burst_ < 1) return true;
    const qint64 from = std::max(busyUntil_, nowMs);
    // Each action books one interval; a full burst books burst intervals ahead.
    if (from + intervalMs_ - nowMs > burst_ * intervalMs_) return false;
    busyUntil_ = from + intervalMs_;
    return true;
}

}  // namespace kf
