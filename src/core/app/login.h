#pragma once
// Logging in to a Team database: who works on the open database, in which mode, with which rights.
//
// The log-in screen is shown before a database is opened when network log-in is switched on (the
// system database's Reminders.DisableNetworkLogin) or when someone is logged on to it already.
// Without a log-in the person works alone with every right, and the database is opened single-user.
//
//   openWithLogIn(path, [](const std::filesystem::path& database, const PasswordFile& users) {
//       ... show the log-in screen; its OK button calls checkLogIn(...) until that gives a Login ...
//   });

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "core/app/users.h"

namespace sk {

struct Login {
    std::filesystem::path database;
    int slot = kAdminSlot;
    bool singleUser = false;
};

// Who is logged on to the open database; nothing when nobody logged in.
const std::optional<Login>& currentLogin();
// The rights of the person at the keyboard: the logged-on slot's, else full rights.
Rights currentRights();

// Refuses a function to a report-only user with "Access Denied to Report Only Users". Returns true
// when the person may go on.
bool requireFullAccess();

// Refuses an operation that replaces or removes the database file while other users may have it
// open: the database is open shared and another slot is logged on. Shows "This operation is not
// possible while other users are logged on to the database." and returns false then.
bool requireSoleUser();

// Checks a log-in to `database` against its password file: a slot must be chosen, the password must
// match, and single-user mode needs Admin with nobody else logged on. Shows the message of the first
// check that fails. Nothing is written.
std::optional<Login> checkLogIn(const std::filesystem::path& database, const PasswordFile& users,
                                std::optional<int> slot, std::string_view password, bool singleUser);

// Shows the log-in screen for `database` and returns the log-in it accepted, or nothing when the
// person cancelled.
using LogInPrompt = std::function<std::optional<Login>(const std::filesystem::path& database, const PasswordFile& users)>;

// Opens an existing Team database the way the front ends do, with the log-in when one is needed:
// the log-in decides the open mode and marks its slot logged on; the person logged on to the
// database open before is logged off. A cancelled log-in leaves the open database as it was. The
// password file is created with nine blank slots on the first open. A database of an earlier
// release is first offered for conversion (`offerConversion`); the converted one is opened instead.
bool openWithLogIn(const std::filesystem::path& file, const LogInPrompt& prompt);

// Marks the current slot logged off in its password file and forgets the log-in. A failure shows
// "Error logging off and writing to password file at " with the path.
void logOff();

// The open-mode choice: offers the open database in the other mode and reopens it when the person
// agrees. Single-user mode needs Admin and nobody else logged on. Returns true when reopened.
bool changeOpenMode();

// Whether the log-in screen is switched off in the system database (Reminders).
bool networkLoginDisabled();
// Switches the log-in screen off or on in the system database; switching it off tells the person
// that the screen still shows while others are logged on. Returns false when it could not be saved.
bool setNetworkLoginDisabled(bool disabled);

// Forgets the log-in without touching the password file (between tests).
void resetLogin();

}  // namespace sk
