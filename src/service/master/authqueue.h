#pragma once
// Password work (login checks and registration hashes) waits here for one of
// a few slots, so the hash threads are never handed more than they can do at
// once and a job whose client went away while waiting costs nothing.
//
// Why: after a restart every client comes back at once, and with real
// hashes (about 70 ms each) the queue takes minutes. Clients that hear
// nothing for a while drop the connection and log in again; without this
// queue the work of their dead connections would still be done, ahead of the
// living ones, and the service would never catch up.

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

namespace kf {

class TAuthQueue : public QObject {
    Q_OBJECT
public:
    // `finished` must be called exactly once, when the job's work is done.
    // `context` lives until then: hand it to the asynchronous calls so that
    // their answers come back even when the job's owner is gone.
    using TJob = std::function<void(QObject* context, std::function<void()> finished)>;

    explicit TAuthQueue(int slotCount, QObject* parent = nullptr);

    // Runs job once a slot is free, unless `owner` has been destroyed by then.
    void enqueue(QObject* owner, TJob job);

    int waiting() const { return static_cast<int>(queue_.size()); }
    int running() const { return running_; }
    // Jobs dropped because their owner was gone by their turn.
    qint64 skipped() const { return skipped_; }

private:
    void pump();

    struct TEntry {
        QPointer<QObject> owner;
        TJob job;
    };
    int slots_;
    int running_ = 0;
    qint64 skipped_ = 0;
    std::deque<TEntry> queue_;
};

}  // namespace kf
