/*
 * Wraps one epoll set whose descriptor a QSocketNotifier watches. When the set is ready, the Qt
 * loop calls dispatch, which drains the ready events without blocking and calls each event's
 * target by id. Each watch gets a fresh id, stored in the epoll data and mapped to its target, so
 * events for removed watches are skipped. turnEnd runs once after each drain.
 */
#include "service/net/poller.h"

#include <QSocketNotifier>

#include <sys/epoll.h>
#include <unistd.h>

namespace kf {

namespace {
constexpr int kBatch = 256;
// Rounds per wake-up before timers and other sources get their turn again.
constexpr int kMaxRounds = 8;
}  // namespace

TPoller::TPoller(QObject* parent) : QObject(parent), epoll_(epoll_create1(EPOLL_CLOEXEC)) {
    // Without an epoll set there is no notifier; isValid is false and add returns 0.
    if (epoll_ < 0) return;
    notifier_ = new QSocketNotifier(epoll_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TPoller::dispatch);
}

TPoller::~TPoller() {
    delete notifier_;
    if (epoll_ >= 0) ::close(epoll_);
}

std::uint64_t TPoller::add(int fd, std::uint32_t events, TPollTarget* target) {
    if (epoll_ < 0) return 0;
    // Ids start at 1 and are never reused, so 0 can mean failure and a stale event cannot reach a
    // newer watch on the same descriptor.
    const std::uint64_t id = nextId_++;
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = id;
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev) != 0) return 0;
    targets_.emplace(id, target);
    return id;
}

void TPoller::modify(std::uint64_t id, int fd, std::uint32_t events) {
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = id;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &ev);
}

void TPoller::remove(std::uint64_t id, int fd) {
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    targets_.erase(id);
}

void TPoller::dispatch() {
    epoll_event events[kBatch];
    for (int round = 0; round < kMaxRounds; ++round) {
        // A timeout of 0 never blocks; the notifier has already said the set is ready.
        const int n = epoll_wait(epoll_, events, kBatch, 0);
        for (int i = 0; i < n; ++i) {
            auto it = targets_.find(events[i].data.u64);
            // Looked up per event, because an earlier onPoll may have removed this target.
            if (it != targets_.end()) it->second->onPoll(events[i].events);
        }
        // A batch that is not full means nothing more is ready; at most 8 × 256 = 2048 events are
        // handled per wake-up.
        if (n < kBatch) break;
    }
    if (turnEnd_) turnEnd_();
}

}  // namespace kf
