#include "core/db/salvage.h"

#include <sqlite3.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/db/database.h"
#include "core/db/engine_error.h"

namespace sk {
namespace {

struct CloseHandle {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Handle = std::unique_ptr<sqlite3, CloseHandle>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Handle openFile(const std::filesystem::path& path, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    Handle handle(db);
    if (rc != SQLITE_OK) throwEngineError(db, rc, path.string());
    return handle;
}

StatementPtr prepareOn(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    StatementPtr statement(st);
    if (rc != SQLITE_OK) throwEngineError(db, rc, sql);
    return statement;
}

bool execOn(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// Steps through the rows of a table in key order. Where a damaged page stops the walk, it seeks
// further and further ahead until the rows behind the damage can be read again; the rows on the
// damaged page are lost. `onRow` receives the statement positioned on a row whose column 0 is the
// row key and whose other columns are the table's. Returns the number of damaged stretches.
int readRows(sqlite3* db, const std::string& table, const std::function<void(sqlite3_stmt*)>& onRow) {
    auto st = prepareOn(db, "SELECT rowid, * FROM " + quoteName(table) + " WHERE rowid > ? ORDER BY rowid");
    std::int64_t from = std::numeric_limits<std::int64_t>::min();
    std::int64_t jump = 1;
    int stretches = 0;
    bool inDamage = false;
    while (true) {
        sqlite3_bind_int64(st.get(), 1, from);
        bool progressed = false;
        std::int64_t last = from;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            last = sqlite3_column_int64(st.get(), 0);
            progressed = true;
            onRow(st.get());
        }
        sqlite3_reset(st.get());
        if (rc == SQLITE_DONE) return stretches;
        // Damage after rows that could be read starts a new stretch; otherwise seek further.
        if (progressed || !inDamage) ++stretches;
        inDamage = true;
        jump = progressed ? 1 : jump * 2;
        if (last > std::numeric_limits<std::int64_t>::max() - jump) return stretches;
        from = last + jump;
    }
}

struct SchemaEntry {
    std::string type, name, sql;
};

std::vector<SchemaEntry> readSchema(sqlite3* db) {
    std::vector<SchemaEntry> entries;
    readRows(db, "sqlite_master", [&](sqlite3_stmt* st) {
        auto column = [&](int i) {
            const auto* text = sqlite3_column_text(st, i);
            return text ? std::string(reinterpret_cast<const char*>(text)) : std::string{};
        };
        // Columns: rowid, type, name, tbl_name, rootpage, sql.
        entries.push_back({column(1), column(2), column(5)});
    });
    return entries;
}

}  // namespace

SalvageResult salvageDatabase(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code ec;
    if (std::filesystem::exists(target, ec))
        throw DbError(DbErrorKind::Other, "The file for the rescued database exists already: " + target.string());
    Handle from = openFile(source, SQLITE_OPEN_READONLY);
    // Tolerates schema entries that no longer parse, so that the others can still be read.
    execOn(from.get(), "PRAGMA writable_schema = ON");
    const auto schema = readSchema(from.get());
    if (schema.empty()) throw DbError(DbErrorKind::Damaged, "No table of the damaged file can be read: " + source.string());

    Handle to = openFile(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    execOn(to.get(), "BEGIN");
    SalvageResult result;
    for (const auto& entry : schema) {
        if (entry.type != "table" || entry.name.starts_with("sqlite_") || entry.sql.empty()) continue;
        if (!execOn(to.get(), entry.sql)) {
            ++result.tablesLost;
            continue;
        }
        try {
            auto insert = prepareOn(to.get(), "SELECT * FROM " + quoteName(entry.name));
            const int columns = sqlite3_column_count(insert.get());
            std::string marks;
            for (int i = 0; i < columns; ++i) marks += i ? ", ?" : "?";
            insert = prepareOn(to.get(), "INSERT INTO " + quoteName(entry.name) + " VALUES (" + marks + ")");
            result.damagedStretches += readRows(from.get(), entry.name, [&](sqlite3_stmt* row) {
                for (int i = 0; i < columns; ++i) sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(row, i + 1));
                if (sqlite3_step(insert.get()) == SQLITE_DONE) ++result.rowsCopied;
                sqlite3_reset(insert.get());
            });
            ++result.tablesCopied;
        } catch (const DbError&) {
            ++result.tablesLost;
        }
    }
    // Indexes, views and triggers come back once the rows are in place.
    for (const auto& entry : schema)
        if (entry.type != "table" && !entry.sql.empty()) execOn(to.get(), entry.sql);
    if (!execOn(to.get(), "COMMIT")) throwEngineError(to.get(), sqlite3_errcode(to.get()), "COMMIT");
    return result;
}

}  // namespace sk
