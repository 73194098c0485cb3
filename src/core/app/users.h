#pragma once
// The users of a Team database: nine fixed slots with their rights, and the password file beside
// the database that keeps each slot's password and whether someone is logged on to it.
//
// The password file is named like the database with the extension ".pxx" and holds 27 lines, three
// per slot in slot order: the user name, the stored password and the log-on status. A blank value
// is written as one space; lines are read trimmed. Passwords are kept only as salted slow hashes of
// the upper-cased password (an empty password is the blank value). The file has the database
// file's permissions and keeps its owner (where the system allows) and group across rewrites, so
// that copies of the program running under other accounts on a shared folder can use it.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

inline constexpr int kUserSlots = 9;
inline constexpr int kAdminSlot = 0;

// The slot names in their fixed order: Admin, Coach1 to Coach5, Report1 to Report3.
inline constexpr std::array<std::string_view, kUserSlots> kUserNames{
    "Admin", "Coach1", "Coach2", "Coach3", "Coach4", "Coach5", "Report1", "Report2", "Report3"};

enum class Rights {
    Admin,       // everything, single-user opening and the administrator's screen included
    Coach,       // normal use
    ReportOnly,  // reports only
};

Rights rightsOf(int slot);

// The slot of a user name (any letter case), or nothing.
std::optional<int> slotNamed(std::string_view name);

struct UserEntry {
    std::string name;
    std::string password;  // the stored hash; empty for no password
    std::string status;    // non-empty while the user is logged on
};

struct PasswordFile {
    std::array<UserEntry, kUserSlots> users;

    // Nine slots with their names, no passwords and nobody logged on.
    static PasswordFile blank();

    bool loggedOn(int slot) const { return !users.at(slot).status.empty(); }
    // How many slots other than `except` are logged on.
    int loggedOnCount(std::optional<int> except = std::nullopt) const;
    bool anyoneLoggedOn() const { return loggedOnCount() > 0; }

    // True when `typed` is the slot's password; letter case does not matter.
    bool passwordMatches(int slot, std::string_view typed) const;
    // Stores `password` for the slot as a salted hash of its upper-cased text; empty clears it.
    void setPassword(int slot, std::string_view password);
};

// The password file of a database: its path with the extension ".pxx".
std::filesystem::path passwordFilePath(const std::filesystem::path& database);

// Reads the password file of `database`. Nothing when it is missing, cannot be read or does not
// hold the 27 lines.
std::optional<PasswordFile> readPasswordFile(const std::filesystem::path& database);

// Reads the password file of `database`, creating it with nine blank slots when it does not exist.
// A file that cannot be read gives "User File not accessable !" and nothing.
std::optional<PasswordFile> loadPasswordFile(const std::filesystem::path& database);

// Writes the 27 lines, replacing the file in one step, with the database file's permissions and
// the replaced file's owner and group. Returns the description of the failure, or nothing when
// written.
std::optional<std::string> writePasswordFile(const std::filesystem::path& database, const PasswordFile& file);

// Writes the file; a failure shows "Error writing to password file at " with the path and "Error: "
// with the description.
bool savePasswordFile(const std::filesystem::path& database, const PasswordFile& file);

// The password rule: empty, or 6 to 16 letters and digits.
bool isValidPassword(std::string_view password);

}  // namespace sk
