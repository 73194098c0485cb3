/*
 * Wraps one sqlite3_stmt. Binding turns dates into ISO text and sends each Value alternative to
 * its typed overload. Stepping turns engine failures into DbError, and the getters read columns
 * with fixed results for null. On destruction or move-assignment, release hands the handle to the
 * database's statement cache along with its generation, or finalizes it when there is no cache.
 */
#include "core/db/statement.h"

#include <sqlite3.h>

#include <utility>

#include "core/db/database.h"
#include "core/db/engine_error.h"
#include "core/db/statement_cache.h"

namespace sk {

Statement::Statement(Database& db, sqlite3_stmt* stmt, std::string sql)
    : db_(&db), cache_(db.statements_), generation_(cache_ ? cache_->generation() : 0), stmt_(stmt), sql_(std::move(sql)) {}

// The moved-from object ends with a null handle and no cache, so its destructor finalizes nullptr,
// which SQLite treats as a no-op.
Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      cache_(std::move(other.cache_)),
      generation_(other.generation_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      sql_(std::move(other.sql_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The self-move guard is needed because release would otherwise give away the very handle
        // this object is meant to keep.
        release();
        db_ = std::exchange(other.db_, nullptr);
        cache_ = std::move(other.cache_);
        generation_ = other.generation_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        sql_ = std::move(other.sql_);
    }
    return *this;
}

Statement::~Statement() { release(); }

void Statement::release() noexcept {
    // Exchanging stmt_ for null makes a second release pass a null handle, which give ignores.
    if (cache_) cache_->give(std::move(sql_), std::exchange(stmt_, nullptr), generation_);
    else sqlite3_finalize(std::exchange(stmt_, nullptr));
}

void Statement::check(int rc) const {
    if (rc != SQLITE_OK) throwEngineError(db_->handle(), rc, sql_);
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes the engine copy the text, so the view may point at a temporary, such
    // as the toIsoText result used by the date overloads.
    check(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bind(int index, Date value) { return bind(index, toIsoText(value)); }

Statement& Statement::bind(int index, const DateTime& value) { return bind(index, toIsoText(value)); }

Statement& Statement::bind(int index, Null) {
    check(sqlite3_bind_null(stmt_, index));
    return *this;
}

Statement& Statement::bind(int index, const Value& value) {
    // std::visit calls whichever bind overload matches the alternative the Value holds.
    std::visit([&](const auto& v) { bind(index, v); }, value);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The statement is reset before throwing so that it can run again after the caller catches the
    // error.
    sqlite3_reset(stmt_);
    throwEngineError(db_->handle(), rc, sql_);
}

std::int64_t Statement::execute() {
    while (step()) {
    }
    // The change count belongs to the connection, so it is read right after the last step, before
    // another statement on the same database changes rows.
    const auto changed = sqlite3_changes64(db_->handle());
    sqlite3_reset(stmt_);
    return changed;
}

void Statement::reset() { sqlite3_reset(stmt_); }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::columnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

int Statement::column(std::string_view name) const {
    for (int i = 0, n = columnCount(); i < n; ++i)
        if (sameName(columnName(i), name)) return i;
    throw DbError(DbErrorKind::Other, "No column " + std::string(name) + " in: " + sql_);
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::int64_t Statement::int64(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // Taking the length from sqlite3_column_bytes keeps text that contains NUL bytes whole.
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string{};
}

Value Statement::value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return Null{};
    case SQLITE_INTEGER: return int64(column);
    case SQLITE_FLOAT: return real(column);
    // Blobs also land here and come back as text.
    default: return text(column);
    }
}

std::optional<std::int64_t> Statement::optInt(int column) const {
    if (isNull(column)) return std::nullopt;
    return int64(column);
}

std::optional<std::string> Statement::optText(int column) const {
    if (isNull(column)) return std::nullopt;
    return text(column);
}

std::optional<Date> Statement::date(int column) const {
    if (isNull(column)) return std::nullopt;
    // Text that does not parse as a date also gives nullopt, so it cannot be told apart from null.
    return parseIsoDate(text(column));
}

std::optional<DateTime> Statement::dateTime(int column) const {
    if (isNull(column)) return std::nullopt;
    return parseIsoDateTime(text(column));
}

}  // namespace sk
