#pragma once
// Each test gets a fresh program home and session, and a Team database opened the full way.

#include <gtest/gtest.h>

#include <string>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "support/scripted_ui.h"
#include "support/fresh_session.h"

namespace sk::test {

class UpgradeTest : public FreshSession {
protected:
    // A new database after its first open (tables complete, structure update run).
    Database& openedDatabase() {
        EXPECT_TRUE(createDatabase(file));
        return session().db();
    }

    ScriptedUi ui;
    std::filesystem::path file = home / "team.mdb";
};

// Every table's definition and every row, as text: two snapshots are equal when nothing changed.
inline std::string snapshot(Database& db) {
    std::string text;
    auto schema = db.query("SELECT type, name, COALESCE(sql, '') FROM sqlite_master ORDER BY type, name");
    while (schema.step()) text += schema.text(0) + " " + schema.text(1) + ": " + schema.text(2) + "\n";
    for (const auto& table : db.tables()) {
        auto rows = db.query("SELECT * FROM " + quoteName(table) + " ORDER BY rowid");
        while (rows.step()) {
            text += table + ":";
            for (int i = 0; i < rows.columnCount(); ++i) text += (rows.isNull(i) ? "<null>" : rows.text(i)) + "|";
            text += "\n";
        }
    }
    return text;
}

}  // namespace sk::test
