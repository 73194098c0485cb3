/*
 * Tests how a log-on mark in the password file is treated once the copy of the program that wrote
 * it has ended without logging off. The first test holds the instance lock in the program home to
 * stand for a still-running copy, then lets it go and checks that Admin's single-user open frees
 * the slot. The second writes marks of several shapes straight into the file and checks that the
 * next log-in frees only one of them. A mark is a status line starting with On, then a machine
 * name, a time and, in some, a lock file path.
 */
#include <unistd.h>

#include <array>

#include "core/app/instance_lock.h"
#include "core/app/login.h"
#include "core/app/paths.h"
#include "users_fixture.h"

namespace sk {
namespace {

using test::LogInScript;
using test::UsersTest;

// Gives the host name that the marks under test are built from, so they look like marks written on
// this machine.
std::string thisMachine() {
    // One byte less than the buffer is passed to gethostname, so the zero-filled last byte always
    // ends the string even when the name is cut short.
    std::array<char, 256> host{};
    EXPECT_EQ(::gethostname(host.data(), host.size() - 1), 0);
    return host.data();
}

TEST_F(UsersTest, ASlotLeftByACopyOfThisMachineThatEndedWithoutLoggingOffIsFreedAtTheNextLogIn) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    // Slot 1 logs on in shared mode, which leaves its On mark in the password file.
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{1, "", false})));
    ASSERT_TRUE(readPasswordFile(database)->loggedOn(1));
    {
        // The copy that logged Coach1 on still runs: the slot stays taken.
        const auto running = InstanceLock::acquire(paths::programHome());
        // Holding the lock in the program home stands for the other copy still running.
        ASSERT_TRUE(running);
        // Session, log-in and recorded messages are all reset so the next open runs like a fresh
        // start within the same process.
        session().reset();
        resetLogin();
        ui.clear();
        // While the lock is held, the mark on slot 1 counts as a live user, so Admin's single-user
        // request is refused and the mark stays.
        EXPECT_FALSE(openWithLogIn(database, screen(LogInScript{kAdminSlot, "", true})));
        EXPECT_TRUE(ui.showed("There is already another user logged on to team.\r\nSingle-User mode is not possible at this time."));
        EXPECT_TRUE(readPasswordFile(database)->loggedOn(1));
    }
    // The copy ended without logging off (its lock went with it): Admin may have the database alone.
    session().reset();
    resetLogin();
    ui.clear();
    // The lock is gone now, so the mark is taken as abandoned and cleared before the single-user
    // check, which then passes with no message.
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{kAdminSlot, "", true})));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(session().exclusive);
    EXPECT_FALSE(readPasswordFile(database)->loggedOn(1));
    EXPECT_TRUE(readPasswordFile(database)->loggedOn(kAdminSlot));
}

TEST_F(UsersTest, OnlyMarksOfThisMachineNamingALockNobodyHoldsAreTakenForAbandoned) {
    const auto database = newDatabase();
    ASSERT_TRUE(loadPasswordFile(database));
    // A lock file that exists on disk but that no one holds.
    const auto lockGone = (home / "ended.lock").string();
    test::writeFile(lockGone, "");
    auto users = *readPasswordFile(database);
    // Only this shape is freed: this machine's exact name plus the path of a lock that no one
    // holds.
    users.users[1].status = "On " + thisMachine() + " 2026-12-13 05:00:00 " + lockGone;
    // A machine name that merely contains this one does not count as this machine.
    users.users[2].status = "On another-machine-" + thisMachine() + " 2026-12-13 05:00:00 " + lockGone;
    // A mark with no lock path is kept.
    users.users[3].status = "On " + thisMachine() + " 2026-12-13 05:00:00";
    // A mark with only a machine name is kept.
    users.users[4].status = "On laptop";
    // Throughout these tests writePasswordFile is asserted false and the file is then read back,
    // so a false result marks a successful write.
    ASSERT_FALSE(writePasswordFile(database, users));

    test::ScriptedUi ui;
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{kAdminSlot, "", false})));
    const auto after = *readPasswordFile(database);
    EXPECT_FALSE(after.loggedOn(1));
    // Admin holds the log-in just made; slots 2 to 4 keep the marks written above.
    for (int slot : {kAdminSlot, 2, 3, 4}) EXPECT_TRUE(after.loggedOn(slot)) << kUserNames[slot];
}

}  // namespace
}  // namespace sk
