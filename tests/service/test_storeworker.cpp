/*
 * Tests TStoreWorker, which runs store jobs on a thread of its own. run takes a context object, a
 * job given the TStore and an answer callback; post takes a job alone. The tests spin the caller's
 * event loop with spinUntil until answers arrive. They check ordering, dropped answers for
 * destroyed contexts, draining on stop, and the changed signal for another connection's writes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

#include "service/store/admin.h"
#include "service/store/storeworker.h"
#include "storefixture.h"

using namespace kf;

namespace {

// Keeps processing events in waits of up to 10 ms until done() holds. Returns false once the
// single-shot guard has fired after ms milliseconds.
template <class Pred>
bool spinUntil(Pred done, int ms = 5000) {
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(ms);
    QEventLoop loop;
    while (!done()) {
        if (!guard.isActive()) return false;
        loop.processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

class StoreWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QString error;
        // start opens the store in the temporary folder and reports a failure text through error.
        ASSERT_TRUE(worker.start(dir.path(), &error)) << error.toStdString();
    }

    std::int32_t createAccount(const QString& name) {
        std::int32_t id = 0;
        // The answer arrives later on this thread, so id stays 0 until spinUntil sees it. A result
        // of 0 means the account was not created or the wait timed out.
        worker.run<std::int32_t>(
            &app, [name](TStore& s) { return s.createAccount(name, name + "@example.com", kSomeHash).value; },
            [&id](std::int32_t v) { id = v; });
        EXPECT_TRUE(spinUntil([&] { return id != 0; }));
        return id;
    }

    int argc = 1;
    char arg0[8] = "test";
    char* argv[1] = {arg0};
    // Members are destroyed in reverse order, so the worker goes first, then the folder, then the
    // application.
    QCoreApplication app{argc, argv};
    QTemporaryDir dir;
    TStoreWorker worker;
};

// Jobs run one after the other off the caller's thread; their answers come
// back on the caller's thread in the same order.
TEST_F(StoreWorkerTest, JobsRunInOrderOnTheStoreThreadAndAnswerOnTheCallersThread) {
    QThread* const caller = QThread::currentThread();
    std::vector<int> answers;
    std::vector<QThread*> jobThreads, answerThreads;
    for (int i = 0; i < 20; ++i) {
        worker.run<int>(
            &app,
            [i, &jobThreads](TStore& s) {
                jobThreads.push_back(QThread::currentThread());
                // Each job sees what the ones before it wrote.
                const auto made = s.createAccount(QStringLiteral("p%1").arg(i), QStringLiteral("p%1@example.com").arg(i), kSomeHash);
                // Returns i only when all i+1 accounts are visible, proving the earlier jobs'
                // writes landed first. Otherwise it returns -1, which fails the order check.
                return made.ok() && s.listAccounts().size() == std::size_t(i + 1) ? i : -1;
            },
            [&](int v) {
                answers.push_back(v);
                answerThreads.push_back(QThread::currentThread());
            });
    }
    ASSERT_TRUE(spinUntil([&] { return answers.size() == 20; }));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(answers[i], i);
        EXPECT_NE(jobThreads[i], caller) << "job " << i;
        EXPECT_EQ(answerThreads[i], caller) << "answer " << i;
    }
}

// A session that ended before its answer came back hears nothing, but its
// write is done all the same.
TEST_F(StoreWorkerTest, AnswerForAContextThatIsGoneIsDroppedButTheJobRuns) {
    const std::int32_t id = createAccount("Owner");
    auto session = std::make_unique<QObject>();
    bool answered = false;
    // The job sleeps 50 ms, so the session is destroyed while the job still runs. Its answer is
    // dropped, yet the next job, queued behind it, reads the flag it set.
    worker.run<TStoreStatus>(
        session.get(), [id](TStore& s) { QThread::msleep(50); return s.setLookingForTeam(id, true); },
        [&](TStoreStatus) { answered = true; });
    session.reset();
    std::optional<TAccount> after;
    worker.run<std::optional<TAccount>>(&app, [id](TStore& s) { return s.account(id); },
                                        [&](std::optional<TAccount> a) { after = a; });
    ASSERT_TRUE(spinUntil([&] { return after.has_value(); }));
    EXPECT_FALSE(answered);
    EXPECT_TRUE(after->lookingForTeam);
}

// Jobs given before the worker stops are all run.
TEST_F(StoreWorkerTest, StoppingRunsTheJobsAlreadyGiven) {
    const std::int32_t id = createAccount("Late");
    // Posts set home nation 1, 2 and 3 in turn. stop must run all three before returning, so a
    // fresh store reads 3.
    for (int i = 1; i <= 3; ++i) worker.post([id, i](TStore& s) { s.setHomeNation(id, i); });
    worker.stop();
    TStore check;
    ASSERT_TRUE(check.open(dir.path()));
    EXPECT_EQ(check.account(id)->homeNation, 3);
}

// The administration command on another connection is noticed; the
// worker's own writes are not reported back as changes.
TEST_F(StoreWorkerTest, ChangesOfAnotherConnectionAreReportedOwnWritesAreNot) {
    // Checks every 20 ms. The 150 ms pause after the worker's own write must report nothing, and a
    // ban through a separate TStore must report exactly once within 2 s.
    worker.setWatchInterval(20);
    int changes = 0;
    QObject::connect(&worker, &TStoreWorker::changed, [&] { ++changes; });
    createAccount("Watched");
    QEventLoop loop;
    QTimer::singleShot(150, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(changes, 0);

    TStore admin;
    ASSERT_TRUE(admin.open(dir.path()));
    ASSERT_TRUE(runAdminCommand(admin, {"ban", "Watched"}).ok);
    EXPECT_TRUE(spinUntil([&] { return changes == 1; }, 2000));
}

TEST(StoreWorker, StartFailsOnAFolderItCannotUse) {
    // A regular file named "file" is given as the data folder. start fails with an error text and
    // the worker is not running afterwards.
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TStoreWorker worker;
    QString error;
    EXPECT_FALSE(worker.start(dir.filePath("file"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(worker.isRunning());
}

}  // namespace
