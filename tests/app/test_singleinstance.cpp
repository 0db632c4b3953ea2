// The single-instance lock: one holder at a time, released when the holder
// goes, also when it dies without cleaning up; a lock that cannot be made
// says why. The running copy answers a second start's request to raise.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "app/singleinstance.h"

using namespace kf;

namespace {

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstGoes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = std::make_unique<TInstanceLock>(dir.path(), kInstanceLockName);
    EXPECT_TRUE(first->held());
    EXPECT_EQ(TInstanceLock(dir.path(), kInstanceLockName).state(), TInstanceLockState::HeldElsewhere);
    EXPECT_TRUE(TInstanceLock(dir.path(), "another name").held());
    first.reset();
    EXPECT_TRUE(TInstanceLock(dir.path(), kInstanceLockName).held());
}

TEST(SingleInstance, LockOfAKilledProcessIsFreeAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TInstanceLock lock(dir.path(), kInstanceLockName);
        const char held = lock.held() ? '1' : '0';
        (void)!write(ready[1], &held, 1);
        pause();  // killed below, never unlocks by itself
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, '1');
    EXPECT_FALSE(TInstanceLock(dir.path(), kInstanceLockName).held());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(TInstanceLock(dir.path(), kInstanceLockName).held());
    close(ready[0]);
    close(ready[1]);
}

TEST(SingleInstance, LockThatCannotBeMadeSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct {
        QString folder;
        const char* error;
    } rows[] = {
        {dir.filePath("blocker/run"), "Not a directory"},
        {"/proc/no-such-folder", "No such file or directory"},
    };
    for (const auto& row : rows) {
        const TInstanceLock lock(row.folder, kInstanceLockName);
        EXPECT_EQ(lock.state(), TInstanceLockState::Failed) << row.error;
        EXPECT_EQ(lock.path(), row.folder + "/3477538349.lock");
        EXPECT_EQ(lock.error(), row.error);
    }
}

// Runs `ask` on a thread of its own while this thread's event loop serves;
// `serve` (if any) is made once the question is on its way.
bool askWhileServing(const std::function<bool()>& ask, const std::function<void()>& serve = {}) {
    std::future<bool> answer = std::async(std::launch::async, ask);
    if (serve) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        serve();
    }
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answer.get();
}

TEST(SingleInstance, SecondStartAsksTheRunningCopyToRaise) {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto ask = [&dir](int waitMs) {
        return [&dir, waitMs] { return raiseRunningCopy(dir.path(), kInstanceLockName, waitMs); };
    };

    EXPECT_FALSE(askWhileServing(ask(300)));  // nobody listens

    // A socket file left by a copy that crashed; the running copy starts
    // listening only after the question was asked (it was still starting).
    QFile stale(dir.filePath("3477538349.sock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    int raised = 0;
    std::unique_ptr<TInstanceServer> server;
    EXPECT_TRUE(askWhileServing(ask(5000), [&] {
        server = std::make_unique<TInstanceServer>(dir.path(), kInstanceLockName, [&] { ++raised; });
    }));
    ASSERT_TRUE(server->listening()) << server->error().toStdString();
    EXPECT_TRUE(askWhileServing(ask(5000)));
    EXPECT_EQ(raised, 2);
}

}  // namespace
