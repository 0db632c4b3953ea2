/*
 * Each login becomes one encoded userConnected record, queued until a zero-interval single-shot
 * timer fires after the current event-loop turn. At the flush each queued login takes a token from
 * a bucket. With a token it goes to every online session except the newcomer's own; without one it
 * goes only to the newcomer's online team mates.
 */
#include "service/master/announcer.h"

#include "proto/master.h"
#include "service/master/registry.h"
#include "service/master/session.h"

#include <algorithm>

namespace kf {

TAnnouncer::TAnnouncer(const TMasterSettings& settings, const TRegistry& online, std::function<qint64()> nowMs,
                       QObject* parent)
    : QObject(parent), settings_(settings), online_(online), nowMs_(std::move(nowMs)) {
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, &TAnnouncer::flush);
    // The bucket starts full, so the first announceBurst logins after start are all broadcast.
    tokens_ = settings_.announceBurst;
    tokensAt_ = nowMs_();
}

void TAnnouncer::announce(const TMasterSession& newcomer) {
    TUserConnectedToClient m;
    m.username = newcomer.userName().toLatin1().toStdString();
    pending_.push_back({newcomer.playerId(), newcomer.teamId(), encodeRecord(m)});
    ++counts_.logins;
    if (!flushTimer_.isActive()) flushTimer_.start();
}

// A token bucket: refilled at announceRate per second up to announceBurst.
bool TAnnouncer::takeBroadcast() {
    // A rate of zero or less turns the limit off, and every login is broadcast.
    if (settings_.announceRate <= 0) return true;
    const qint64 now = nowMs_();
    // Refill is elapsed milliseconds times the rate over 1000, capped at the burst: at rate 5 with
    // 400 ms elapsed, 2 tokens are added.
    tokens_ = std::min<double>(settings_.announceBurst, tokens_ + (now - tokensAt_) * settings_.announceRate / 1000.0);
    tokensAt_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
}

void TAnnouncer::sendToTeam(const TPending& p) {
    // A login with team id 0 that found the bucket empty is told to nobody.
    if (p.teamId == 0) return;
    for (TMasterSession* s : online_.team(p.teamId)) {
        if (s->playerId() == p.playerId || s->isClosed()) continue;
        s->sendBytes(p.record);
        ++counts_.records;
    }
}

void TAnnouncer::flush() {
    std::vector<TPending> pending;
    // pending_ is emptied before anything is sent, so logins added meanwhile wait for the next
    // flush.
    pending.swap(pending_);
    std::vector<const TPending*> everyone;
    for (const TPending& p : pending) {
        if (takeBroadcast())
            everyone.push_back(&p);
        else
            sendToTeam(p);
    }
    counts_.toEveryone += static_cast<qint64>(everyone.size());
    if (everyone.empty()) return;
    // For each recipient, all broadcast records except its own login are joined into one buffer
    // and sent in one write.
    std::vector<std::uint8_t> bytes;
    for (TMasterSession* s : online_.all()) {
        bytes.clear();
        for (const TPending* p : everyone) {
            if (p->playerId == s->playerId()) continue;
            bytes.insert(bytes.end(), p->record.begin(), p->record.end());
            ++counts_.records;
        }
        if (!bytes.empty() && !s->isClosed()) s->sendBytes(bytes);
    }
}

}  // namespace kf
