// The single-instance lock: one holder at a time, released when the holder
// goes, also when it dies without cleaning up.

#include <gtest/gtest.h>

#include <QTemporaryDir>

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
    EXPECT_FALSE(TInstanceLock(dir.path(), kInstanceLockName).held());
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

TEST(SingleInstance, UnusableFolderHoldsNothing) {
    EXPECT_FALSE(TInstanceLock("/proc/no-such-folder", kInstanceLockName).held());
}

}  // namespace
