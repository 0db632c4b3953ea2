/*
 * Holds one byte queue per session, filled during a turn and emptied in one of four ways: by the
 * zero-interval timer, by flush once the total reaches the cap, by take when the session writes
 * itself, or by forget when it ends. waitingBytes_ is the sum of all queues, and each of these
 * paths subtracts what it removes.
 */
#include "service/master/outbox.h"

#include "service/master/session.h"

namespace kf {

TOutbox::TOutbox(QObject* parent) : QObject(parent) {
    // A single-shot timer with interval 0 fires once control returns to the event loop, so every
    // add of one turn shares a single flush.
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, &TOutbox::flush);
}

void TOutbox::add(TMasterSession* session, std::span<const std::uint8_t> bytes) {
    if (session->isClosed()) return;  // forgotten already, and deleted soon
    std::vector<std::uint8_t>& queued = waiting_[session];
    queued.insert(queued.end(), bytes.begin(), bytes.end());
    waitingBytes_ += bytes.size();
    if (waitingBytes_ >= kMaxWaitingBytes) flush();
    else if (!flushTimer_.isActive()) flushTimer_.start();
}

void TOutbox::forget(TMasterSession* session) {
    auto it = waiting_.find(session);
    if (it == waiting_.end()) return;
    waitingBytes_ -= it->second.size();
    waiting_.erase(it);
}

std::vector<std::uint8_t> TOutbox::take(TMasterSession* session) {
    auto it = waiting_.find(session);
    if (it == waiting_.end()) return {};
    std::vector<std::uint8_t> bytes = std::move(it->second);
    waiting_.erase(it);
    waitingBytes_ -= bytes.size();
    return bytes;
}

void TOutbox::flush() {
    flushTimer_.stop();
    if (waiting_.empty()) return;
    // Sending may close a session, which forgets it here: take them all first.
    std::unordered_map<TMasterSession*, std::vector<std::uint8_t>> all;
    all.swap(waiting_);
    waitingBytes_ = 0;
    for (auto& [session, bytes] : all) session->sendBytes(bytes);
}

}  // namespace kf
