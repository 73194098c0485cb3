#include "core/db/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/db/engine_error.h"
#include "core/db/statement_cache.h"
#include "core/db/table_rebuild.h"
#include "core/util/password_hash.h"
#include "core/util/text.h"

namespace sk {
namespace {

// The layer's own bookkeeping (the password hash) lives in this table, hidden from table lists.
constexpr std::string_view kMetaTable = "__stridekeeper";

// How long an open waits for a peer that is only briefly writing, and how long a statement of a
// shared database waits for one.
constexpr int kProbeTimeoutMs = 250;
constexpr int kSharedTimeoutMs = 5000;

std::string quoteLiteral(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

std::string literal(const Value& value) {
    if (auto i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&value)) return std::to_string(*d);
    if (auto s = std::get_if<std::string>(&value)) return quoteLiteral(*s);
    return "NULL";
}

// The check that keeps a Text field within its size. Its name carries the size, which is how the
// size of an existing field is read back.
std::string sizeCheckName(std::string_view table, std::string_view field) {
    return std::string(table) + "." + std::string(field) + ":size:";
}

std::string sizeCheckSql(std::string_view table, std::string_view field, int size) {
    return "CONSTRAINT " + quoteName(sizeCheckName(table, field) + std::to_string(size)) + " CHECK (length(" +
           quoteName(field) + ") <= " + std::to_string(size) + ")";
}

// The column definition of one field, with the checks that make the engine keep the declared
// type: text sizes, whole-number ranges and the empty-text rule.
std::string columnSql(std::string_view table, const FieldDef& field, bool forAlter) {
    std::string sql = quoteName(field.name) + " " + sqlType(field.type);
    if (field.type == FieldType::AutoNumber) return sql + " PRIMARY KEY";
    const std::string checkPrefix = std::string(table) + "." + field.name;
    const std::string column = quoteName(field.name);
    if (field.type == FieldType::Text) {
        sql += " COLLATE NOCASE " + sizeCheckSql(table, field.name, field.size);
        if (!field.allowZeroLength)
            sql += " CONSTRAINT " + quoteName(checkPrefix + ":empty:") + " CHECK (" + column + " <> '')";
    }
    if (integerRange(field.type)) sql += " " + rangeCheckSql(table, field.name, field.type);
    // A required field added to a table that has rows needs a default to fill them.
    if (field.required && (!forAlter || !isNull(field.defaultValue))) sql += " NOT NULL";
    if (!isNull(field.defaultValue)) sql += " DEFAULT " + literal(field.defaultValue);
    return sql;
}

std::string indexSql(std::string_view table, const IndexDef& index) {
    std::string sql = std::string("CREATE ") + (index.unique || index.primary ? "UNIQUE " : "") + "INDEX " +
                      quoteName(physicalIndexName(table, index.name)) + " ON " + quoteName(table) + " (";
    for (std::size_t i = 0; i < index.fields.size(); ++i) {
        std::string_view f = index.fields[i];
        const bool descending = f.starts_with('-');
        if (descending) f.remove_prefix(1);
        sql += (i ? ", " : "") + quoteName(f) + (descending ? " DESC" : "");
    }
    return sql + ")";
}

// A primary index over the table's AutoNumber field is the engine's own row key; it needs no
// index of its own.
bool isRowKeyIndex(const TableDef& table, const IndexDef& index) {
    if (!index.primary || index.fields.size() != 1) return false;
    const FieldDef* f = table.field(index.fields.front());
    return f && f->type == FieldType::AutoNumber;
}

sqlite3* openHandle(const std::filesystem::path& path, int flags) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        throw DbError(DbErrorKind::Io, message + ": " + path.string(), rc);
    }
    sqlite3_extended_result_codes(handle, 1);
    return handle;
}

}  // namespace

std::string quoteName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string physicalIndexName(std::string_view table, std::string_view index) {
    return std::string(table) + "." + std::string(index);
}

Database::Database(sqlite3* handle, std::filesystem::path path, OpenMode mode)
    : handle_(handle), statements_(std::make_shared<StatementCache>()), path_(std::move(path)), mode_(mode) {}

Database::Database(Database&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      statements_(std::move(other.statements_)),
      path_(std::move(other.path_)),
      mode_(other.mode_) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        statements_ = std::move(other.statements_);
        path_ = std::move(other.path_);
        mode_ = other.mode_;
    }
    return *this;
}

Database::~Database() { close(); }

void Database::close() noexcept {
    if (statements_) std::exchange(statements_, nullptr)->close();
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
}

Database Database::create(const std::filesystem::path& path, OpenMode mode) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        throw DbError(DbErrorKind::Other, "The database file exists already: " + path.string());
    Database db(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path, mode);
    db.execScript("PRAGMA foreign_keys = OFF");
    db.execScript("CREATE TABLE " + quoteName(kMetaTable) + " (key TEXT PRIMARY KEY, value TEXT)");
    if (mode == OpenMode::Exclusive) db.execScript("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
    else sqlite3_busy_timeout(db.handle_, kSharedTimeoutMs);
    return db;
}

Database Database::open(const std::filesystem::path& path, std::string_view password, OpenMode mode) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw DbError(DbErrorKind::NotFound, "The database file does not exist: " + path.string());
    Database db(openHandle(path, SQLITE_OPEN_READWRITE), path, mode);
    sqlite3_busy_timeout(db.handle_, kProbeTimeoutMs);
    // Reading the schema is the first touch of the file: it tells a damaged file or one held by
    // another program. An exclusive open then takes the write lock and keeps it until closed.
    db.execScript("SELECT count(*) FROM sqlite_master");
    if (mode == OpenMode::Exclusive) db.execScript("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
    const std::string stored = db.storedPasswordHash();
    if (!stored.empty() && !verifyPassword(password, stored))
        throw DbError(DbErrorKind::WrongPassword, "Not a valid password: " + path.string());
    if (mode == OpenMode::Shared) sqlite3_busy_timeout(db.handle_, kSharedTimeoutMs);
    return db;
}

std::string Database::storedPasswordHash() {
    if (!tableExists(kMetaTable)) return {};
    auto st = query("SELECT value FROM " + quoteName(kMetaTable) + " WHERE key = 'password'");
    return st.step() ? st.text(0) : std::string{};
}

bool Database::hasPassword() { return !storedPasswordHash().empty(); }

void Database::changePassword(std::string_view oldPassword, std::string_view newPassword) {
    const std::string stored = storedPasswordHash();
    if (!stored.empty() && !verifyPassword(oldPassword, stored))
        throw DbError(DbErrorKind::WrongPassword, "Not a valid password: " + path_.string());
    execScript("CREATE TABLE IF NOT EXISTS " + quoteName(kMetaTable) + " (key TEXT PRIMARY KEY, value TEXT)");
    if (newPassword.empty()) exec("DELETE FROM " + quoteName(kMetaTable) + " WHERE key = 'password'");
    else exec("INSERT OR REPLACE INTO " + quoteName(kMetaTable) + " (key, value) VALUES ('password', ?)", hashPassword(newPassword));
}

Statement Database::prepare(std::string_view sql) {
    if (statements_)
        if (sqlite3_stmt* idle = statements_->take(sql)) return Statement(*this, idle, std::string(sql));
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(handle_, sql.data(), static_cast<int>(sql.size()), 0, &stmt, nullptr);
    if (rc != SQLITE_OK) throwEngineError(handle_, rc, sql);
    return Statement(*this, stmt, std::string(sql));
}

std::int64_t Database::execScript(std::string_view sql) {
    const std::string text(sql);
    const int rc = sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, nullptr);
    if (statements_) statements_->noteScript(sql);
    if (rc != SQLITE_OK) throwEngineError(handle_, rc, sql);
    return sqlite3_changes64(handle_);
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(handle_); }

std::vector<std::string> Database::tables() {
    std::vector<std::string> names;
    auto st = query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                    "AND name <> ? ORDER BY name",
                    kMetaTable);
    while (st.step()) names.push_back(st.text(0));
    return names;
}

bool Database::tableExists(std::string_view table) {
    return scalarInt("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", table)
               .value_or(0) > 0;
}

std::vector<std::string> Database::fields(std::string_view table) {
    std::vector<std::string> names;
    auto st = query("SELECT name FROM pragma_table_info(?) ORDER BY cid", table);
    while (st.step()) names.push_back(st.text(0));
    return names;
}

bool Database::hasField(std::string_view table, std::string_view field) {
    const auto names = fields(table);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, field); });
}

std::vector<std::string> Database::indexes(std::string_view table) {
    std::vector<std::string> names;
    const std::string prefix = std::string(table) + ".";
    auto st = query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE ORDER BY name", table);
    while (st.step()) {
        std::string name = st.text(0);
        // Indexes the engine makes for itself have no name of ours.
        if (name.size() > prefix.size() && sameName(std::string_view(name).substr(0, prefix.size()), prefix))
            names.push_back(name.substr(prefix.size()));
    }
    return names;
}

bool Database::indexExists(std::string_view table, std::string_view index) {
    const auto names = indexes(table);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, index); });
}

void Database::createTable(const TableDef& table) {
    std::string sql = "CREATE TABLE " + quoteName(table.name) + " (";
    for (std::size_t i = 0; i < table.fields.size(); ++i)
        sql += (i ? ", " : "") + columnSql(table.name, table.fields[i], false);
    sql += ")";
    execScript(sql);
    for (const auto& index : table.indexes)
        if (!isRowKeyIndex(table, index)) createIndex(table.name, index);
}

bool Database::addField(std::string_view table, const FieldDef& field) {
    if (hasField(table, field.name)) return false;
    execScript("ALTER TABLE " + quoteName(table) + " ADD COLUMN " + columnSql(table, field, true));
    return true;
}

Database::StoredTable Database::storedTable(std::string_view table) {
    auto st = query("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", table);
    if (!st.step()) return {};
    return {st.text(0), st.text(1)};
}

std::optional<int> Database::textFieldSize(std::string_view table, std::string_view field) {
    const std::string sql = upperCased(storedTable(table).sql);
    // The check's quoted name up to the size: "TABLE.FIELD:size:
    std::string name = "\"";
    name += upperCased(sizeCheckName(table, field));
    const auto pos = sql.find(name);
    if (pos == std::string::npos) return std::nullopt;
    int size = 0;
    const char* digits = sql.data() + pos + name.size();
    const auto [end, ec] = std::from_chars(digits, sql.data() + sql.size(), size);
    if (ec != std::errc{} || end == digits) return std::nullopt;
    return size;
}

void Database::resizeTextField(std::string_view table, std::string_view field, int size) {
    const auto oldSize = textFieldSize(table, field);
    if (!oldSize) throw DbError(DbErrorKind::Other, "Not a Text field: " + std::string(table) + "." + std::string(field));
    if (*oldSize == size) return;

    // The engine cannot change a column's checks in place: the table is built again with the new
    // size, its rows are copied over and its indexes made again, all or nothing.
    const StoredTable stored = storedTable(table);
    const std::string from = std::to_string(*oldSize), to = std::to_string(size);
    const std::string oldCheck = upperCased(sizeCheckSql(table, field, *oldSize));
    const auto checkAt = upperCased(stored.sql).find(oldCheck);
    const auto columnsAt = stored.sql.find('(');
    if (checkAt == std::string::npos || columnsAt == std::string::npos || columnsAt > checkAt)
        throw DbError(DbErrorKind::Other, "Unexpected definition of table " + stored.name);
    std::string check = stored.sql.substr(checkAt, oldCheck.size());
    check.replace(check.find(":size:" + from) + 6, from.size(), to);
    check.replace(check.rfind("<= " + from) + 3, from.size(), to);
    const std::string columns = stored.sql.substr(columnsAt, checkAt - columnsAt) + check +
                                stored.sql.substr(checkAt + oldCheck.size());

    rebuildTable(*this, stored.name, "CREATE TABLE " + quoteName(stored.name) + " " + columns);
}

void Database::createIndex(std::string_view table, const IndexDef& index) { execScript(indexSql(table, index)); }

void Database::createMissingIndexes(const TableDef& table) {
    const auto present = fields(table.name);
    const auto has = [&](std::string_view field) {
        if (field.starts_with('-')) field.remove_prefix(1);
        return std::any_of(present.begin(), present.end(), [&](const std::string& f) { return sameName(f, field); });
    };
    for (const auto& index : table.indexes)
        if (!isRowKeyIndex(table, index) && !indexExists(table.name, index.name) &&
            std::all_of(index.fields.begin(), index.fields.end(), has))
            createIndex(table.name, index);
}

void Database::dropIndex(std::string_view table, std::string_view index) {
    for (const auto& name : indexes(table))
        if (sameName(name, index)) execScript("DROP INDEX " + quoteName(physicalIndexName(table, name)));
}

void Database::compactInto(const std::filesystem::path& target) { exec("VACUUM INTO ?", target.string()); }

std::vector<std::string> Database::integrityCheck() { return checkProblems("PRAGMA integrity_check"); }

std::vector<std::string> Database::quickCheck() { return checkProblems("PRAGMA quick_check"); }

std::vector<std::string> Database::checkProblems(std::string_view pragma) {
    std::vector<std::string> problems;
    auto st = query(pragma);
    while (st.step())
        if (st.text(0) != "ok") problems.push_back(st.text(0));
    return problems;
}

}  // namespace sk
