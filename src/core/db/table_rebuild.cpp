#include "core/db/table_rebuild.h"

#include <vector>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/util/text.h"

namespace sk {

std::string rangeCheckSql(std::string_view table, std::string_view field, FieldType type) {
    const auto range = integerRange(type);
    if (!range) return {};
    const auto [low, high] = *range;
    const std::string column = quoteName(field);
    return "CONSTRAINT " +
           quoteName(std::string(table) + "." + std::string(field) + ":range:" + std::to_string(low) + " to " +
                     std::to_string(high)) +
           " CHECK (typeof(" + column + ") IN ('integer', 'null') AND " + column + " BETWEEN " + std::to_string(low) +
           " AND " + std::to_string(high) + ")";
}

void rebuildTable(Database& db, std::string_view table, const std::string& createSql) {
    std::vector<std::string> indexSqls;
    {
        auto st = db.query("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL",
                           table);
        while (st.step()) indexSqls.push_back(st.text(0));
    }
    const auto columnsAt = createSql.find('(');
    if (columnsAt == std::string::npos)
        throw DbError(DbErrorKind::Other, "Unexpected definition of table " + std::string(table));

    const std::string name = quoteName(table);
    const std::string building = quoteName(std::string(table) + "__rebuilding");
    db.exec("SAVEPOINT rebuild_table");
    try {
        db.exec("CREATE TABLE " + building + " " + createSql.substr(columnsAt));
        db.exec("INSERT INTO " + building + " SELECT * FROM " + name);
        db.exec("DROP TABLE " + name);
        db.exec("ALTER TABLE " + building + " RENAME TO " + name);
        for (const auto& indexSql : indexSqls) db.exec(indexSql);
        db.exec("RELEASE rebuild_table");
    } catch (...) {
        db.exec("ROLLBACK TO rebuild_table; RELEASE rebuild_table");
        throw;
    }
}

bool widenIntegerField(Database& db, std::string_view table, std::string_view field, FieldType from, FieldType to) {
    std::string storedName, sql;
    {
        auto st = db.query("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                           table);
        if (!st.step()) return false;
        storedName = st.text(0);
        sql = st.text(1);
    }
    // The check as the table was created with it, found without regard to the case of the names.
    const std::string oldCheck = rangeCheckSql(storedName, field, from);
    const auto at = upperCased(sql).find(upperCased(oldCheck));
    if (oldCheck.empty() || at == std::string::npos) return false;
    sql.replace(at, oldCheck.size(), rangeCheckSql(storedName, field, to));
    rebuildTable(db, storedName, sql);
    return true;
}

}  // namespace sk
