/*
 * Tests the password file that lives beside each database. It covers the blank layout of nine
 * three-line slots, the file's mode, owner and group, and how passwords are stored and compared.
 * It also covers cut-short and unwritable files and the plain rules for passwords, slot rights and
 * slot names. accessOf reads mode, owner and group with stat so the tests can compare them.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "core/app/users.h"
#include "users_fixture.h"

namespace sk {
namespace {

using test::UsersTest;

// Mode, owner and group of a file.
struct Access {
    unsigned mode;
    uid_t owner;
    gid_t group;
};

Access accessOf(const std::filesystem::path& file) {
    struct stat info{};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits.
    return {static_cast<unsigned>(info.st_mode & 07777), info.st_uid, info.st_gid};
}

TEST_F(UsersTest, APasswordFileStartsWithNineBlankSlots) {
    const auto database = home / "club.mdb";
    // An empty file stands in the database's place; loading creates the blank password file beside
    // it.
    test::writeFile(database, "");
    ASSERT_EQ(::chmod(database.c_str(), 0600), 0);
    test::ScriptedUi ui;
    ASSERT_TRUE(loadPasswordFile(database));
    const auto lines = test::storedLines(database);
    ASSERT_EQ(lines.size(), 27u);
    for (int slot = 0; slot < kUserSlots; ++slot) {
        EXPECT_EQ(lines[slot * 3], kUserNames[slot]);
        EXPECT_EQ(lines[slot * 3 + 1], " ");
        EXPECT_EQ(lines[slot * 3 + 2], " ");
    }
    // The new file takes the database's 0600 mode.
    EXPECT_EQ(accessOf(passwordFilePath(database)).mode, 0600u);
    EXPECT_TRUE(ui.messages().empty());
    // The database ending is replaced by .pxx whatever its case, while the stem keeps its own
    // case.
    EXPECT_EQ(passwordFilePath(home / "CLUB.MDB"), home / "CLUB.pxx");
}

TEST_F(UsersTest, ThePasswordFileTakesTheDatabasesPermissionsAndKeepsItsOwnerAndGroup) {
    // Copies of the program under other accounts of the database's group share the file.
    const auto database = home / "club.mdb";
    const auto users = passwordFilePath(database);
    test::writeFile(database, "");
    // Each save copies the database's current mode, including a narrowing from 0664 to 0640 and a
    // change on to 0660.
    for (const unsigned mode : {0664u, 0640u, 0660u}) {
        ASSERT_EQ(::chmod(database.c_str(), mode), 0);
        ASSERT_TRUE(savePasswordFile(database, PasswordFile::blank()));
        EXPECT_EQ(accessOf(users).mode, mode);
    }
    // Handing a file to other user and group ids needs root, so the rest is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another account needs a privileged account";
    // A rewrite by another account keeps the file's owner and group.
    ASSERT_EQ(::chown(users.c_str(), 4242, 4343), 0);
    auto file = PasswordFile::blank();
    file.setPassword(1, "Track2024");
    ASSERT_TRUE(savePasswordFile(database, file));
    const Access kept = accessOf(users);
    EXPECT_EQ(kept.owner, 4242u);
    EXPECT_EQ(kept.group, 4343u);
    EXPECT_EQ(kept.mode, 0660u);
    EXPECT_TRUE(readPasswordFile(database)->passwordMatches(1, "track2024"));
}

TEST_F(UsersTest, PasswordsAreKeptOnlyAsSaltedHashesAndMatchInAnyLetterCase) {
    const auto database = home / "club.mdb";
    auto users = PasswordFile::blank();
    users.setPassword(1, "Track2024");
    users.setPassword(2, "Track2024");
    ASSERT_TRUE(savePasswordFile(database, users));

    const auto stored = test::readFile(passwordFilePath(database));
    // No letter-case form of the password appears in clear text.
    for (const char* clear : {"Track2024", "TRACK2024", "track2024"}) EXPECT_EQ(stored.find(clear), std::string::npos);
    const auto lines = test::storedLines(database);
    EXPECT_NE(lines[4], lines[7]) << "the same password is stored differently for two users";

    const auto read = readPasswordFile(database);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->passwordMatches(1, "track2024"));
    EXPECT_TRUE(read->passwordMatches(1, "TRACK2024"));
    EXPECT_FALSE(read->passwordMatches(1, "Track2025"));
    // An empty password does not match a set one.
    EXPECT_FALSE(read->passwordMatches(1, ""));
    // A blank slot matches only the empty password.
    EXPECT_TRUE(read->passwordMatches(0, ""));
    EXPECT_FALSE(read->passwordMatches(0, "anything1"));
}

TEST_F(UsersTest, ACutShortFileIsNotAccessibleAndIsLeftAsItIs) {
    // Reading the missing lines as blank would take every password away.
    const auto database = home / "club.mdb";
    // Four lines instead of 27.
    const std::string cut = "Admin\npbkdf2-sha256$1$00$00\n \nCoach1\n";
    test::writeFile(passwordFilePath(database), cut);
    test::ScriptedUi ui;
    // The load is refused with a message, and the file is not touched.
    EXPECT_FALSE(loadPasswordFile(database));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"User File not accessable !"});
    EXPECT_EQ(test::readFile(passwordFilePath(database)), cut);
}

TEST_F(UsersTest, AFileThatCannotBeWrittenIsReportedWithItsPath) {
    // The folder does not exist, so the message carries the password file's path and the system's
    // error text.
    const auto database = home / "no-such-folder" / "club.mdb";
    test::ScriptedUi ui;
    EXPECT_FALSE(savePasswordFile(database, PasswordFile::blank()));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error writing to password file at " +
                                                      passwordFilePath(database).string() +
                                                      "\r\nError: No such file or directory"});
}

TEST(Users, PasswordRuleSlotsAndRights) {
    // A password is valid blank or with 6 to 16 letters and digits. Five characters are too short
    // and seventeen too long. A space, a hyphen or bytes above 127 are refused.
    const std::vector<std::pair<std::string, bool>> passwords = {
        {"", true},          {"abc12", false},     {"abc123", true},     {"ABCdef1234567890", true},
        {"ABCdef12345678901", false}, {"abc 123", false}, {"abc-123", false}, {"\xc3\xb1" "andu12", false},
    };
    for (const auto& [password, valid] : passwords) EXPECT_EQ(isValidPassword(password), valid) << password;

    // Slot 0 is Admin, 1 to 5 are coaches and 6 to 8 are report-only. Names match in any case, and
    // Coach6 names no slot.
    EXPECT_EQ(rightsOf(0), Rights::Admin);
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(rightsOf(slot), Rights::Coach) << slot;
    for (int slot = 6; slot <= 8; ++slot) EXPECT_EQ(rightsOf(slot), Rights::ReportOnly) << slot;
    EXPECT_EQ(slotNamed("coach3"), 3);
    EXPECT_EQ(slotNamed("REPORT1"), 6);
    EXPECT_EQ(slotNamed("Coach6"), std::nullopt);
}

}  // namespace
}  // namespace sk
