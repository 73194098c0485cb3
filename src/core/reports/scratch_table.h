#pragma once
// Writing rows into one scratch table of the report database. Every text passes through the
// report case and is cut to its column's width (the tables hold what is printed); columns left
// unset are null.
//
//   ScratchTable codes(reportDb, "CODE", ReportCase::fromOptions(options()));
//   codes.clear();
//   codes.set("Abbr", abbr).set("Desc", description).set("Type", type).add();

#include <string_view>
#include <vector>

#include "core/db/database.h"
#include "core/reports/report_case.h"
#include "core/reports/report_tables.h"

namespace sk::reports {

class ScratchTable {
public:
    ScratchTable(Database& reportDb, std::string_view table, ReportCase textCase);

    // Empties the table ("DELETE FROM" the table).
    void clear();

    // Sets a column of the row being built; throws std::out_of_range for a column the table lacks.
    ScratchTable& set(std::string_view column, Value value);
    ScratchTable& set(std::string_view column, const std::string& value) { return set(column, Value(value)); }
    ScratchTable& set(std::string_view column, const char* value) { return set(column, Value(std::string(value))); }
    ScratchTable& set(std::string_view column, std::int64_t value) { return set(column, Value(value)); }
    ScratchTable& set(std::string_view column, int value) { return set(column, Value(std::int64_t{value})); }
    ScratchTable& set(std::string_view column, bool value) { return set(column, Value(std::int64_t{value})); }
    ScratchTable& set(std::string_view column, double value) { return set(column, Value(value)); }
    // A date column; nothing leaves it null.
    ScratchTable& set(std::string_view column, std::optional<Date> value);

    // Writes the row and starts the next one with every column null.
    void add();
    // The value set for a column of the row being built (null when unset).
    const Value& value(std::string_view column) const { return row_[columnIndex(column)]; }
    // Starts the next row without writing the one being built.
    void clearRow();

    const TableDef& def() const { return def_; }
    const ReportCase& textCase() const { return case_; }

private:
    std::size_t columnIndex(std::string_view column) const;

    Database& db_;
    const TableDef& def_;
    ReportCase case_;
    std::string insertSql_;
    std::vector<Value> row_;
};

// Empties a scratch table.
void emptyScratchTable(Database& reportDb, std::string_view table);

}  // namespace sk::reports
