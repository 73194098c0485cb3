/*
 * Tests InstanceLock, which lets one holder at a time own a lock in a program home folder. The
 * first test checks that a leftover lock file does not block, that the lock moves with its object,
 * and that it is freed when its holder is destroyed. The second forks a child that holds the lock,
 * then kills it, showing that the lock ends with its process.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/app/instance_lock.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(InstanceLock, OneHolderAtATimeAndALeftOverFileDoesNotBlock) {
    test::TempHome home;
    const auto folder = home / "home";
    // A lock file with text already in it must not count as a holder.
    test::writeFile(folder / kInstanceLockFile, "4242\n");
    {
        auto first = InstanceLock::acquire(folder);
        ASSERT_TRUE(first);
        EXPECT_FALSE(InstanceLock::acquire(folder));
        // After the move, resetting the emptied optional does not free the lock.
        auto moved = std::move(*first);
        first.reset();
        EXPECT_FALSE(InstanceLock::acquire(folder)) << "the lock moves with its holder";
    }
    EXPECT_TRUE(InstanceLock::acquire(folder)) << "released when its holder ends";
}

TEST(InstanceLock, ACopyThatCrashedDoesNotBlockTheNextStart) {
    test::TempHome home;
    const auto folder = home / "home";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The child takes the lock, reports over the pipe whether it got it, then pauses so the lock
    // stays held until it is killed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto lock = InstanceLock::acquire(folder);
        const char held = lock ? '1' : '0';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, '1');
    // While the child lives, the parent cannot take the lock.
    EXPECT_FALSE(InstanceLock::acquire(folder));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Once the child has been killed with no chance to clean up and has been reaped, the lock is
    // free again.
    EXPECT_TRUE(InstanceLock::acquire(folder));
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace sk
