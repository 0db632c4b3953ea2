#pragma once
// The store on a thread of its own, so that the service's event loop never
// waits for SQLite: not for a query, and never for the busy time-out while
// another process (the administration command) holds the write lock.
//
// The worker opens its own TStore connection on its thread. Jobs run there
// one after the other, in the order they were given; a job's answer comes
// back to the thread that made the worker, as a queued call, and is dropped
// when the job's context object is gone by then (a session that ended).
// Between jobs, and every `watchIntervalMs` when idle, the worker looks
// whether another connection changed the database and says so through
// `changed`.

#include "service/store/store.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace kf {

class TStoreWorker : public QObject {
    Q_OBJECT
public:
    explicit TStoreWorker(QObject* parent = nullptr);
    // Waits for the jobs already given, then closes the store.
    ~TStoreWorker() override;

    // Opens the store in dataDir on the worker's thread; false with *error set.
    bool start(const QString& dataDir, QString* error = nullptr);
    // Runs the jobs already given and ends the thread (idempotent).
    void stop();
    bool isRunning() const { return thread_.joinable(); }

    // Runs job on the store's thread; `done` gets its result on this
    // object's thread unless context has been destroyed meanwhile.
    template <class R>
    void run(QObject* context, std::function<R(TStore&)> job, std::function<void(R)> done) {
        QPointer<QObject> alive(context);
        post([this, alive, job = std::move(job), done = std::move(done)](TStore& store) {
            deliver([alive, done, result = job(store)] {
                if (alive) done(result);
            });
        });
    }
    // A job whose outcome nobody waits for.
    void post(std::function<void(TStore&)> job);

    // How often the worker asks SQLite whether the file changed.
    void setWatchInterval(int ms) { watchIntervalMs_ = ms; }
    // Jobs given and not finished yet.
    int pending() const { return pending_.load(); }

signals:
    // Another connection (another process) committed a change to the
    // database; emitted on this object's thread.
    void changed();

private:
    void loop(QString dataDir, std::promise<QString>* opened);
    void deliver(std::function<void()> call);
    void watch(TStore& store);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void(TStore&)>> jobs_;
    bool stopping_ = false;
    std::atomic<int> watchIntervalMs_{250};
    std::atomic<int> pending_{0};
    std::int64_t dataVersion_ = -1;
    std::chrono::steady_clock::time_point watched_;
};

}  // namespace kf
