#pragma once
// One table's columns bound to the members of a record struct, named once: an editor loads, adds
// and rewrites its row from that list, and a window finds there the column of each field it shows
// (its name and, through the table's definition, its size):
//
//   const RecordTable<Coach>& coachTable() {
//       static const RecordTable<Coach> table{"COACHES", "Coaches", {column("cLastName", &Coach::lastName), ...}};
//       return table;
//   }
//   openRecord(db, coachTable(), key, coach, notFound);
//   const auto key = insertRow(db, coachTable(), coach);
//
// Every value is bound; table and column names come from the lists, never from typed text.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ui.h"
#include "core/db/database.h"

namespace sk {

template <typename Record>
struct Column {
    std::string_view name;
    std::function<Value(const Record&)> get;
    std::function<void(Record&, const Statement&, int column)> set;
    // Where the column's value lives in a record: a window binding a field finds its column by it.
    std::function<const void*(const Record&)> address;
};

// A table, its key column, and its columns bound to a record.
template <typename Record>
struct RecordTable {
    std::string_view table;
    std::string_view keyColumn;
    std::vector<Column<Record>> columns;

    // The column whose value lives at `field` inside `record`; nullptr when none does.
    const Column<Record>* columnAt(const Record& record, const void* field) const {
        for (const auto& c : columns)
            if (c.address && c.address(record) == field) return &c;
        return nullptr;
    }
};

namespace detail {

inline Value toValue(const std::string& v) { return v; }
inline Value toValue(bool v) { return std::int64_t{v ? 1 : 0}; }
inline Value toValue(int v) { return std::int64_t{v}; }
inline Value toValue(std::int64_t v) { return v; }
inline Value toValue(double v) { return v; }
inline Value toValue(const std::optional<Date>& v) { return v ? Value{toIsoText(*v)} : Value{Null{}}; }

inline void fromColumn(std::string& v, const Statement& st, int c) { v = st.text(c); }
inline void fromColumn(bool& v, const Statement& st, int c) { v = st.boolean(c); }
inline void fromColumn(int& v, const Statement& st, int c) { v = st.integer(c); }
inline void fromColumn(std::int64_t& v, const Statement& st, int c) { v = st.int64(c); }
inline void fromColumn(double& v, const Statement& st, int c) { v = st.real(c); }
inline void fromColumn(std::optional<Date>& v, const Statement& st, int c) { v = st.date(c); }

template <typename Record>
std::string columnList(const std::vector<Column<Record>>& columns, std::string_view separator,
                       std::string_view suffix = {}) {
    std::string list;
    for (const auto& c : columns) {
        if (!list.empty()) list += separator;
        list += quoteName(c.name);
        list += suffix;
    }
    return list;
}

template <typename Record>
void bindValues(Statement& st, const Record& record, const std::vector<Column<Record>>& columns) {
    int index = 0;
    for (const auto& c : columns) st.bind(++index, c.get(record));
}

}  // namespace detail

// A column held in one member as it is stored.
template <typename Record, typename Member>
Column<Record> column(std::string_view name, Member Record::*member) {
    return {name, [member](const Record& r) { return detail::toValue(r.*member); },
            [member](Record& r, const Statement& st, int c) { detail::fromColumn(r.*member, st, c); },
            [member](const Record& r) -> const void* { return &(r.*member); }};
}

// A column held in a place `field` gives (an element of a member array), as it is stored.
template <typename Record, typename Field>
Column<Record> column(std::string_view name, Field& (*field)(Record&)) {
    auto place = [field](const Record& r) -> const Field& { return field(const_cast<Record&>(r)); };
    return {name, [place](const Record& r) { return detail::toValue(place(r)); },
            [field](Record& r, const Statement& st, int c) { detail::fromColumn(field(r), st, c); },
            [place](const Record& r) -> const void* { return &place(r); }};
}

// A column whose stored form differs from the member's (a code letter for an enumeration).
template <typename Record>
Column<Record> column(std::string_view name, std::function<Value(const Record&)> get,
                      std::function<void(Record&, const Statement&, int)> set) {
    return {name, std::move(get), std::move(set), {}};
}

// "a, b, c": the columns for a SELECT of one's own.
template <typename Record>
std::string selectList(const std::vector<Column<Record>>& columns) {
    return detail::columnList(columns, ", ");
}

// Reads the columns from the current row of `st`, the first of them at result column `first`.
template <typename Record>
void readColumns(const Statement& st, Record& record, const std::vector<Column<Record>>& columns, int first = 0) {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) columns[c].set(record, st, first + c);
}

// True when the table has a row whose `keyColumn` holds `key`.
inline bool rowExists(Database& db, std::string_view table, std::string_view keyColumn, std::int64_t key) {
    return db.scalarInt("SELECT count(*) FROM " + quoteName(table) + " WHERE " + quoteName(keyColumn) + " = ?", key)
               .value_or(0) > 0;
}

// Reads the row whose `keyColumn` holds `key` into `record`; false when there is none.
template <typename Record>
bool loadRow(Database& db, std::string_view table, std::string_view keyColumn, std::int64_t key, Record& record,
             const std::vector<Column<Record>>& columns) {
    auto st = db.query("SELECT " + selectList(columns) + " FROM " + quoteName(table) + " WHERE " +
                           quoteName(keyColumn) + " = ?",
                       key);
    if (!st.step()) return false;
    readColumns(st, record, columns);
    return true;
}

// An editor's open: the row into a fresh record with its key set. When there is no such row the
// message `notFound` is shown and `record` stays as it was.
template <typename Record>
bool openRecord(Database& db, std::string_view table, std::string_view keyColumn, std::int64_t key, Record& record,
                const std::vector<Column<Record>>& columns, const std::string& notFound) {
    Record loaded;
    loaded.key = key;
    if (!loadRow(db, table, keyColumn, key, loaded, columns)) {
        showMessage(notFound);
        return false;
    }
    record = std::move(loaded);
    return true;
}

// Adds a row with the record's values and returns its row key.
template <typename Record>
std::int64_t insertRow(Database& db, std::string_view table, const Record& record,
                       const std::vector<Column<Record>>& columns) {
    std::string placeholders;
    for (std::size_t i = 0; i < columns.size(); ++i) placeholders += i ? ", ?" : "?";
    auto st = db.prepare("INSERT INTO " + quoteName(table) + " (" + detail::columnList(columns, ", ") +
                         ") VALUES (" + placeholders + ")");
    detail::bindValues(st, record, columns);
    st.execute();
    return db.lastInsertId();
}

// Rewrites the columns of the row whose `keyColumn` holds `key`; returns the rows changed.
template <typename Record>
std::int64_t updateRow(Database& db, std::string_view table, std::string_view keyColumn, const Value& key,
                       const Record& record, const std::vector<Column<Record>>& columns) {
    auto st = db.prepare("UPDATE " + quoteName(table) + " SET " + detail::columnList(columns, ", ", " = ?") +
                         " WHERE " + quoteName(keyColumn) + " = ?");
    detail::bindValues(st, record, columns);
    st.bind(static_cast<int>(columns.size()) + 1, key);
    return st.execute();
}

// The same, over a record table.
template <typename Record>
bool rowExists(Database& db, const RecordTable<Record>& table, std::int64_t key) {
    return rowExists(db, table.table, table.keyColumn, key);
}
template <typename Record>
bool loadRow(Database& db, const RecordTable<Record>& table, std::int64_t key, Record& record) {
    return loadRow(db, table.table, table.keyColumn, key, record, table.columns);
}
template <typename Record>
bool openRecord(Database& db, const RecordTable<Record>& table, std::int64_t key, Record& record,
                const std::string& notFound) {
    return openRecord(db, table.table, table.keyColumn, key, record, table.columns, notFound);
}
template <typename Record>
std::int64_t insertRow(Database& db, const RecordTable<Record>& table, const Record& record) {
    return insertRow(db, table.table, record, table.columns);
}
template <typename Record>
std::int64_t updateRow(Database& db, const RecordTable<Record>& table, std::int64_t key, const Record& record) {
    return updateRow(db, table.table, table.keyColumn, key, record, table.columns);
}

}  // namespace sk
