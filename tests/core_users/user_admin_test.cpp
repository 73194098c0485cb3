/*
 * Tests the Network Administration commands: setting and clearing a slot's password, clearing
 * log-on marks left in the password file, and the Admin-only gate on that screen. The password
 * steps run in order on slot 4 of one file, so each step starts from what the step before left.
 */
#include "core/app/user_admin.h"
#include "users_fixture.h"

namespace sk {
namespace {

using test::UsersTest;

TEST_F(UsersTest, TheAdministratorSetsAndClearsPasswords) {
    const auto database = home / "club.mdb";
    const std::string rule =
        "Password must contain 6 to 16 characters or be blank; Numbers and letters only; Not case sensitive.";
    const std::string blankQuestion =
        "No Password has been entered.\r\nRemove previous password and make new password blank ?";
    struct Case {
        std::string password, confirmation;
        std::optional<Answer> reply;  // to the question about a blank password
        std::string shown;
        bool changed;
        std::string matchesAfter;  // a password the slot takes afterwards
    };
    // In order: too short, confirmation differs, confirmation in another case is accepted, a blank
    // answered No keeps Secret12, and a blank answered Yes clears it.
    const std::vector<Case> steps = {
        {"abc", "abc", {}, rule, false, ""},
        {"Secret12", "Secret13", {}, "New password NOT confirmed. Please re-enter.", false, ""},
        {"Secret12", "SECRET12", {}, "New password confirmed.", true, "secret12"},
        {"", "", Answer::No, blankQuestion, false, "Secret12"},
        {"", "", Answer::Yes, blankQuestion, true, ""},
    };
    for (const auto& step : steps) {
        test::ScriptedUi ui;
        // The reply is keyed on the question's first sentence.
        if (step.reply) ui.answer("No Password has been entered.", *step.reply);
        EXPECT_EQ(changeUserPassword(database, 4, step.password, step.confirmation), step.changed) << step.shown;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{step.shown});
        // An empty matchesAfter means the slot's password is blank.
        EXPECT_TRUE(readPasswordFile(database)->passwordMatches(4, step.matchesAfter)) << step.shown;
        // After a successful non-blank change, no letter-case form of the password is stored in
        // clear.
        if (step.changed && !step.password.empty()) {
            const auto stored = test::readFile(passwordFilePath(database));
            for (const char* clear : {"Secret12", "SECRET12", "secret12"})
                EXPECT_EQ(stored.find(clear), std::string::npos);
        }
    }
}

TEST_F(UsersTest, LogOnsLeftBehindAreClearedExceptAdmins) {
    const auto database = home / "club.mdb";
    auto users = PasswordFile::blank();
    // Marks on Admin, slot 2 and slot 8.
    for (int slot : {0, 2, 8}) users.users[slot].status = "On laptop";
    ASSERT_FALSE(writePasswordFile(database, users));
    const std::string question = "Are you sure you want to remove all logged-in users except Admin ?";

    test::ScriptedUi ui;
    ui.answer(question, Answer::No);
    // Answering No leaves all three marks.
    EXPECT_FALSE(clearLoggedOnUsers(database));
    EXPECT_EQ(readPasswordFile(database)->loggedOnCount(), 3);

    ui.answer(question, Answer::Yes);
    EXPECT_TRUE(clearLoggedOnUsers(database));
    const auto after = readPasswordFile(database);
    EXPECT_TRUE(after->loggedOn(kAdminSlot));
    // Only Admin's mark is left, so no slot other than Admin's counts as logged on.
    EXPECT_EQ(after->loggedOnCount(kAdminSlot), 0);
}

TEST_F(UsersTest, OnlyAdminUsesTheAdministratorsScreen) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    // Before anyone logs in, the gate lets the person through.
    EXPECT_TRUE(requireAdmin()) << "without a log-in the person has every right";
    // Slot 5 is a coach and is refused.
    ASSERT_TRUE(openWithLogIn(database, screen(test::LogInScript{5, "", false})));
    ui.clear();
    EXPECT_FALSE(requireAdmin());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Only Admin can use Network Administration."});
}

}  // namespace
}  // namespace sk
