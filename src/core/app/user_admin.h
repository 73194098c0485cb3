#pragma once
// The administrator's password screen: passwords of the nine slots and clearing log-ons left behind
// by copies of the program that ended without logging off.

#include <filesystem>
#include <string_view>

namespace sk {

// Refuses the administrator's screen to everyone but Admin ("Only Admin can use Network
// Administration."). Returns true when the person may go on.
bool requireAdmin();

// Gives `slot` of `database` the password `password`, typed twice. An empty password asks whether
// to make the password blank; a password outside the rule shows the rule; two different entries
// show "New password NOT confirmed. Please re-enter."; a stored password shows "New password
// confirmed.". Returns true when the file was written.
bool changeUserPassword(const std::filesystem::path& database, int slot, std::string_view password,
                        std::string_view confirmation);

// After "Are you sure you want to remove all logged-in users except Admin ?", marks every slot but
// Admin's logged off. Returns true when the file was written.
bool clearLoggedOnUsers(const std::filesystem::path& database);

}  // namespace sk
