/*
 * Checks that the authentication queue starts at most two jobs at once, in the order they were
 * enqueued, and lets each finish callback free its slot only once. It also checks that jobs whose
 * owner object was destroyed while waiting never start. Each job only records its tag in `started`
 * and keeps its callback in `finishers`, so a test decides when each job ends by calling that
 * callback.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <vector>

#include "service/master/authqueue.h"

using namespace kf;

namespace {

class AuthQueueTest : public ::testing::Test {
protected:
    // Enqueues a job that only records that it started and keeps its `finished`.
    void enqueue(QObject* owner, int tag) {
        queue.enqueue(owner, [this, tag](QObject* context, std::function<void()> finished) {
            EXPECT_NE(context, nullptr);
            started.push_back(tag);
            finishers.push_back(std::move(finished));
        });
    }

    // QCoreApplication keeps references to argc and argv, so they are members declared before
    // `app` and outlive it; `app` is in turn built before `queue`.
    int argc = 1;
    char arg0[8] = "test";
    char* argv[1] = {arg0};
    QCoreApplication app{argc, argv};
    TAuthQueue queue{2};
    std::vector<int> started;
    std::vector<std::function<void()>> finishers;
};

}  // namespace

TEST_F(AuthQueueTest, RunsAtMostItsSlotsAtOnceInOrder) {
    QObject owner;
    for (int i = 1; i <= 4; ++i) enqueue(&owner, i);
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.running(), 2);
    EXPECT_EQ(queue.waiting(), 2);
    // finishers[1] belongs to job 2; freeing its slot starts the oldest waiting job, 3.
    finishers[1]();
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3}));
    finishers[1]();  // a second call of the same job changes nothing
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3}));
    // Finishing job 1 starts job 4, which appends finishers[3]; only after this call does index 3
    // exist.
    finishers[0]();
    finishers[2]();
    finishers[3]();
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(queue.running(), 0);
    EXPECT_EQ(queue.waiting(), 0);
}

TEST_F(AuthQueueTest, JobsOfOwnersThatAreGoneAreSkipped) {
    QObject stays;
    auto leaves = std::make_unique<QObject>();
    enqueue(&stays, 1);
    enqueue(&stays, 2);
    enqueue(leaves.get(), 3);
    enqueue(leaves.get(), 4);
    enqueue(&stays, 5);
    leaves.reset();
    // Ending job 1 frees a slot: jobs 3 and 4 are passed over because their owner is gone, so job
    // 5 starts. Ending job 2 then finds nothing waiting.
    finishers[0]();
    finishers[1]();
    EXPECT_EQ(started, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(queue.waiting(), 0);
}
