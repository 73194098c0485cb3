#pragma once
// A fresh program home, session and log-in for each test, and the log-in screen played by a
// script.

#include <gtest/gtest.h>

#include "core/app/database_commands.h"
#include "core/app/login.h"
#include "core/app/open_database.h"
#include "core/app/session.h"
#include "support/scripted_ui.h"
#include "support/fresh_session.h"

namespace sk::test {

// What the person does on the log-in screen: picks a user, types a password, picks the mode.
struct LogInScript {
    std::optional<int> slot = kAdminSlot;
    std::string password;
    bool singleUser = true;
};

class UsersTest : public FreshSession {
protected:
    // A Team database that has never been opened by the desktop program (no password file).
    std::filesystem::path newDatabase(const std::string& name = "team.mdb") {
        const auto path = home / name;
        ScriptedUi quiet;
        EXPECT_TRUE(createDatabase(path));
        CloseCurrentDB();
        session().reset();
        return path;
    }

    // A log-in screen that takes the script's choice, or is cancelled when `script` is empty.
    // Every time it is shown is counted.
    LogInPrompt screen(std::optional<LogInScript> script) {
        return [this, script](const std::filesystem::path& database, const PasswordFile& users) -> std::optional<Login> {
            ++screensShown;
            if (!script) return std::nullopt;
            return checkLogIn(database, users, script->slot, script->password, script->singleUser);
        };
    }

    int screensShown = 0;
};

// The 27 lines of a password file as stored.
inline std::vector<std::string> storedLines(const std::filesystem::path& database) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(passwordFilePath(database)));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace sk::test
