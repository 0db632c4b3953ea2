/*
 * Runs queued jobs in FIFO order, with at most slots_ of them at once. A job's finished callback
 * frees its slot and pumps the queue again.
 */
#include "service/master/authqueue.h"

#include <algorithm>
#include <memory>

namespace kf {

TAuthQueue::TAuthQueue(int slotCount, QObject* parent) : QObject(parent), slots_(std::max(1, slotCount)) {}

void TAuthQueue::enqueue(QObject* owner, TJob job) {
    queue_.push_back({owner, std::move(job)});
    pump();
}

void TAuthQueue::pump() {
    while (running_ < slots_ && !queue_.empty()) {
        TEntry entry = std::move(queue_.front());
        queue_.pop_front();
        if (!entry.owner) {
            ++skipped_;
            continue;
        }
        ++running_;
        auto* context = new QObject(this);
        // The shared flag makes repeated calls of finished harmless: only the first frees the slot
        // and deletes the context.
        auto once = std::make_shared<bool>(false);
        entry.job(context, [this, context, once] {
            if (*once) return;
            *once = true;
            context->deleteLater();
            --running_;
            pump();
        });
    }
}

}  // namespace kf
