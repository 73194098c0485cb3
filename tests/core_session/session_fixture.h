#pragma once
// A fresh program home and session for each test, helpers to fill a Team database and to damage
// its file the way a failing disk would.

#include <gtest/gtest.h>

#include <fstream>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "support/scripted_ui.h"
#include "support/fresh_session.h"

namespace sk::test {

class SessionTest : public FreshSession {
protected:
    // A new database, opened the way the program opens one, with the statuses of that open
    // already shown.
    Database& openNewDatabase(const std::filesystem::path& path) {
        ScriptedUi quiet;
        EXPECT_TRUE(createDatabase(path));
        return session().db();
    }

    std::filesystem::path file = home / "team.mdb";
};

// Overwrites one page of a closed database file with garbage.
inline void damagePage(const std::filesystem::path& file, std::int64_t page, int pageSize = 4096) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp((page - 1) * pageSize);
    const std::string garbage(pageSize, '\xff');
    out.write(garbage.data(), pageSize);
}

// The last leaf page of a table or of the table list ("sqlite_schema") of a closed file.
inline std::int64_t lastLeafPage(const std::filesystem::path& file, std::string_view table) {
    auto db = Database::open(file, "8qW-zor");
    return db.scalarInt("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path DESC LIMIT 1",
                        table)
        .value_or(0);
}

}  // namespace sk::test
