/*
 * Builds the rows of one scratch table in the report database and inserts them one at a time. The
 * constructor prepares the INSERT text, naming every column of the table's definition in order.
 * set fills one slot of row_, and add binds all the slots by position, runs the insert and resets
 * the slots to null. As a result, a column that is not set for a row is written as null.
 */
#include "core/reports/scratch_table.h"

#include <stdexcept>

#include "core/util/utf8.h"

namespace sk::reports {

ScratchTable::ScratchTable(Database& reportDb, std::string_view table, ReportCase textCase)
    : db_(reportDb), def_(reportTable(table).def), case_(textCase), row_(def_.fields.size(), Null{}) {
    std::string columns, marks;
    for (const auto& field : def_.fields) {
        if (!columns.empty()) {
            columns += ", ";
            marks += ", ";
        }
        columns += quoteName(field.name);
        marks += "?";
    }
    insertSql_ = "INSERT INTO " + quoteName(def_.name) + " (" + columns + ") VALUES (" + marks + ")";
}

void ScratchTable::clear() { emptyScratchTable(db_, def_.name); }

std::size_t ScratchTable::columnIndex(std::string_view column) const {
    for (std::size_t i = 0; i < def_.fields.size(); ++i)
        if (sameName(def_.fields[i].name, column)) return i;
    throw std::out_of_range("The report table " + def_.name + " has no column " + std::string(column));
}

ScratchTable& ScratchTable::set(std::string_view column, Value value) {
    const std::size_t i = columnIndex(column);
    const FieldDef& field = def_.fields[i];
    // Only a string set on a text column is cased and cut; a number or null on a text column is
    // stored as given.
    if (field.type == FieldType::Text)
        if (const auto* text = std::get_if<std::string>(&value)) {
            const std::string cased = case_.apply(*text);
            // Casing comes before the cut, and the cut counts UTF-8 characters rather than bytes,
            // up to the column's size.
            value = std::string(utf8Prefix(cased, static_cast<std::size_t>(field.size)));
        }
    row_[i] = std::move(value);
    return *this;
}

ScratchTable& ScratchTable::set(std::string_view column, std::optional<Date> value) {
    return set(column, value ? Value(toIsoText(*value)) : Value(Null{}));
}

void ScratchTable::add() {
    auto insert = db_.prepare(insertSql_);
    // Bind positions are 1-based, hence i + 1.
    for (std::size_t i = 0; i < row_.size(); ++i) insert.bind(static_cast<int>(i + 1), row_[i]);
    insert.execute();
    // The row is cleared only after execute returns; if the insert throws, the built row is kept.
    clearRow();
}

void ScratchTable::clearRow() { std::fill(row_.begin(), row_.end(), Value(Null{})); }

void emptyScratchTable(Database& reportDb, std::string_view table) {
    reportDb.exec("DELETE FROM " + quoteName(reportTable(table).def.name));
}

}  // namespace sk::reports
