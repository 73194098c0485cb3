#pragma once
// A prepared statement with bound parameters and typed, null-aware getters.
//
//   Statement st = db.prepare("SELECT Last, Birth FROM ATHLETE WHERE Team = ?");
//   st.bind(1, teamKey);
//   while (st.step()) names.push_back(st.text(0));

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/db/date.h"
#include "core/db/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sk {

class Database;
class StatementCache;

class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as in SQL. Binding std::nullopt binds NULL.
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, std::int64_t{value}); }
    Statement& bind(int index, long long value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, bool value) { return bind(index, std::int64_t{value ? 1 : 0}); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const char* value) { return bind(index, std::string_view{value}); }
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view{value}); }
    Statement& bind(int index, Date value);
    Statement& bind(int index, const DateTime& value);
    Statement& bind(int index, const Value& value);
    Statement& bind(int index, Null);
    template <typename T>
    Statement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bind(index, Null{});
    }

    // Binds every argument in order, starting at parameter 1.
    template <typename... Args>
    Statement& bindAll(const Args&... args) {
        [[maybe_unused]] int index = 0;
        (bind(++index, args), ...);
        return *this;
    }

    // Advances to the next row; false when there are no more.
    bool step();
    // Runs the statement to its end and returns the number of rows it changed.
    std::int64_t execute();
    // Makes the statement ready to run again; bindings are kept.
    void reset();

    int columnCount() const;
    std::string columnName(int column) const;
    // The index of a result column by name (case-insensitive); throws when there is none.
    int column(std::string_view name) const;

    bool isNull(int column) const;
    std::int64_t int64(int column) const;  // 0 for null
    int integer(int column) const { return static_cast<int>(int64(column)); }
    bool boolean(int column) const { return int64(column) != 0; }
    double real(int column) const;          // 0 for null
    std::string text(int column) const;     // "" for null
    Value value(int column) const;
    std::optional<std::int64_t> optInt(int column) const;
    std::optional<std::string> optText(int column) const;
    std::optional<Date> date(int column) const;
    std::optional<DateTime> dateTime(int column) const;

    const std::string& sql() const { return sql_; }

private:
    friend class Database;
    Statement(Database& db, sqlite3_stmt* stmt, std::string sql);
    void check(int rc) const;
    void release() noexcept;

    Database* db_ = nullptr;
    std::shared_ptr<StatementCache> cache_;  // where the statement goes when done
    std::uint64_t generation_ = 0;           // of the schema it was prepared for
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
};

}  // namespace sk
