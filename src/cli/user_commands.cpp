// user list | password: the nine users of a team database and their passwords.

#include <iostream>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/app/user_admin.h"
#include "core/app/users.h"
#include "core/i18n/local_string.h"

namespace sk::cli {
namespace {

std::string_view rightsName(Rights rights) {
    switch (rights) {
    case Rights::Admin: return "admin";
    case Rights::Coach: return "coach";
    case Rights::ReportOnly: return "reports";
    }
    return {};
}

// The command line stands in for the administrator's screen: once Admin has a password, it must
// be given.
bool adminConfirmed(const PasswordFile& users, const std::string& adminPassword) {
    if (users.passwordMatches(kAdminSlot, adminPassword)) return true;
    showMessage(GetLocalString(7906, "Invalid password, please re-enter."));
    return false;
}

void install(CLI::App& app, Context& context) {
    auto* user = app.add_subcommand("user", "List the users of a team database or set their passwords");
    user->require_subcommand(1);
    static std::string file, slotName, newPassword, adminPassword;

    auto* list = user->add_subcommand("list", "List the nine users, their rights and who is logged on");
    list->add_option("FILE", file, "The database file")->required();
    list->callback([&context] {
        context.exitCode = withOpenDatabase(
            file, context,
            [] {
                const auto users = loadPasswordFile(session().path());
                if (!users) return false;
                std::cout << "user\trights\tpassword\tstatus\n";
                for (int slot = 0; slot < kUserSlots; ++slot) {
                    const auto& entry = users->users[slot];
                    std::cout << entry.name << '\t' << rightsName(rightsOf(slot)) << '\t'
                              << (entry.password.empty() ? "blank" : "set") << '\t' << entry.status << '\n';
                }
                return true;
            },
            true);
    });

    std::vector<std::string> names(kUserNames.begin(), kUserNames.end());
    auto* password = user->add_subcommand("password", "Set a user's password (empty to make it blank)");
    password->add_option("FILE", file, "The database file")->required();
    password->add_option("SLOT", slotName, "The user: Admin, Coach1-Coach5 or Report1-Report3")
        ->required()
        ->check(CLI::IsMember(names, CLI::ignore_case));
    password->add_option("NEWPASSWORD", newPassword, "The new password: 6 to 16 letters and digits, or empty")
        ->required();
    password->add_option("--admin-password", adminPassword, "Admin's password, once Admin has one");
    password->callback([&context] {
        context.exitCode = withOpenDatabase(
            file, context,
            [] {
                const auto database = session().path();
                const auto users = loadPasswordFile(database);
                return users && adminConfirmed(*users, adminPassword) &&
                       changeUserPassword(database, *slotNamed(slotName), newPassword, newPassword);
            },
            true);
    });
}

const Registration registration{"user", install};

}  // namespace
}  // namespace sk::cli
