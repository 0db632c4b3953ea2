/*
 * Runs a TStore on a thread of its own and feeds it jobs through a mutex-guarded deque and a
 * condition variable. start launches loop and blocks on a promise until the thread has opened the
 * store, so an open failure is reported at once. post queues jobs; loop runs them in order and,
 * between jobs or once per watch interval, calls watch, which compares SQLite's data version and
 * sends changed back through deliver. stop sets the flag under the mutex, wakes the loop and joins
 * once the queue is empty.
 */
#include "service/store/storeworker.h"

#include <QMetaObject>

#include <chrono>

namespace kf {

TStoreWorker::TStoreWorker(QObject* parent) : QObject(parent) {}

TStoreWorker::~TStoreWorker() { stop(); }

bool TStoreWorker::start(const QString& dataDir, QString* error) {
    if (thread_.joinable()) return true;
    std::promise<QString> opened;
    std::future<QString> result = opened.get_future();
    stopping_ = false;
    thread_ = std::thread([this, dataDir, opened = std::move(opened)]() mutable { loop(dataDir, &opened); });
    // Blocks until loop sets the promise; an empty string means the store opened.
    const QString failure = result.get();
    if (failure.isEmpty()) return true;
    // On failure loop has already returned after set_value, so this join ends quickly.
    thread_.join();
    if (error) *error = failure;
    return false;
}

void TStoreWorker::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void TStoreWorker::post(std::function<void(TStore&)> job) {
    // Raised before queuing and lowered only after the job ran, so pending() counts a running job
    // too.
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void TStoreWorker::deliver(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

// The store lives and dies on this thread: a SQLite connection of Qt's
// belongs to the thread that opened it.
void TStoreWorker::loop(QString dataDir, std::promise<QString>* opened) {
    TStore store;
    if (!store.open(dataDir)) {
        opened->set_value(store.lastError().isEmpty() ? QStringLiteral("cannot open the store") : store.lastError());
        return;
    }
    dataVersion_ = store.dataVersion();
    opened->set_value(QString());
    watched_ = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (true) {
        const auto interval = std::chrono::milliseconds(watchIntervalMs_.load());
        // Returns the predicate: false only when the interval ran out with no job and no stop.
        const bool woken = wake_.wait_until(lock, watched_ + interval, [this] { return stopping_ || !jobs_.empty(); });
        if (woken && jobs_.empty()) break;  // stopping, and every job given has run
        std::function<void(TStore&)> job;
        if (woken) {
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        lock.unlock();
        if (job) {
            job(store);
            --pending_;
        }
        // A busy worker looks too, so a steady stream of jobs cannot hide a change.
        if (std::chrono::steady_clock::now() >= watched_ + interval) watch(store);
        lock.lock();
    }
    lock.unlock();
    watch(store);
}

void TStoreWorker::watch(TStore& store) {
    watched_ = std::chrono::steady_clock::now();
    const std::int64_t version = store.dataVersion();
    // A negative version means the question failed; the last known version is kept.
    if (version < 0 || version == dataVersion_) return;
    dataVersion_ = version;
    deliver([this] { emit changed(); });
}

}  // namespace kf
