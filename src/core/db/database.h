#pragma once
// One open database file. Owns the engine handle; statements prepared from it must not outlive it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/db_error.h"
#include "core/db/statement.h"
#include "core/db/table_def.h"

struct sqlite3;

namespace sk {

enum class OpenMode {
    Exclusive,  // this program alone; any other open of the file fails with DbErrorKind::InUse
    Shared,     // several programs may open the file at once
};

class Database {
public:
    // Creates a new, empty database file without a password and opens it. Fails when the file
    // exists already.
    static Database create(const std::filesystem::path& path, OpenMode mode = OpenMode::Exclusive);

    // Opens an existing file. Throws DbError of kind NotFound, Damaged, InUse or WrongPassword.
    // A file without a password opens with any password.
    static Database open(const std::filesystem::path& path, std::string_view password,
                         OpenMode mode = OpenMode::Exclusive);

    Database() = default;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    void close() noexcept;
    bool isOpen() const noexcept { return handle_ != nullptr; }
    const std::filesystem::path& path() const noexcept { return path_; }
    OpenMode mode() const noexcept { return mode_; }

    // --- password ---------------------------------------------------------------------------
    // The file keeps only a salted hash of its password. Changing it needs the current one
    // (empty when the file has none); an empty new password removes it.
    void changePassword(std::string_view oldPassword, std::string_view newPassword);
    bool hasPassword();

    // --- statements -------------------------------------------------------------------------
    // A statement of the same text finished before is reused instead of prepared again.
    Statement prepare(std::string_view sql);

    // Runs one statement with the given parameters and returns the number of rows it changed.
    template <typename... Args>
    std::int64_t exec(std::string_view sql, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return execScript(sql);
        } else {
            return prepare(sql).bindAll(args...).execute();
        }
    }

    // Prepares a query and binds its parameters; step through the returned statement.
    template <typename... Args>
    Statement query(std::string_view sql, const Args&... args) {
        auto st = prepare(sql);
        st.bindAll(args...);
        return st;
    }

    // The first column of the first row, or nothing when there is no row or it is null.
    template <typename... Args>
    std::optional<std::int64_t> scalarInt(std::string_view sql, const Args&... args) {
        auto st = query(sql, args...);
        return st.step() ? st.optInt(0) : std::nullopt;
    }

    std::int64_t lastInsertId() const;

    // --- schema -----------------------------------------------------------------------------
    // Table and field names are compared without regard to case.
    std::vector<std::string> tables();
    bool tableExists(std::string_view table);
    std::vector<std::string> fields(std::string_view table);
    bool hasField(std::string_view table, std::string_view field);
    std::vector<std::string> indexes(std::string_view table);
    bool indexExists(std::string_view table, std::string_view index);

    // Creates the table with its fields and indexes.
    void createTable(const TableDef& table);
    // Adds the field when the table lacks it. Returns false (and changes nothing) when a field of
    // that name exists already in any letter case.
    bool addField(std::string_view table, const FieldDef& field);
    // The size of a Text field; nothing for a field of another type or one the table lacks.
    std::optional<int> textFieldSize(std::string_view table, std::string_view field);
    // Gives a Text field a new size, keeping its contents, its place among the fields and the
    // table's indexes. Throws DbError(TooLong) when a stored text does not fit the new size; the
    // table is then unchanged.
    void resizeTextField(std::string_view table, std::string_view field, int size);
    void createIndex(std::string_view table, const IndexDef& index);
    // Creates each index of the definition that the table lacks (by name), leaving out those over
    // fields the table does not have.
    void createMissingIndexes(const TableDef& table);
    void dropIndex(std::string_view table, std::string_view index);

    // --- maintenance ------------------------------------------------------------------------
    // Writes a compacted copy of the whole database (password included) to `target`.
    void compactInto(const std::filesystem::path& target);
    // The engine's integrity check: an empty list when the file is sound, else the problems found.
    std::vector<std::string> integrityCheck();
    // The faster check of the file's structure alone, without comparing indexes with their tables
    // (enough for a copy the engine has just written with fresh indexes).
    std::vector<std::string> quickCheck();

    sqlite3* handle() const noexcept { return handle_; }

private:
    friend class Statement;
    Database(sqlite3* handle, std::filesystem::path path, OpenMode mode);
    std::int64_t execScript(std::string_view sql);
    std::string storedPasswordHash();
    std::vector<std::string> checkProblems(std::string_view pragma);
    // A table's name as stored and the statement that created it; empty when there is no table.
    struct StoredTable {
        std::string name, sql;
    };
    StoredTable storedTable(std::string_view table);

    sqlite3* handle_ = nullptr;
    std::shared_ptr<StatementCache> statements_;
    std::filesystem::path path_;
    OpenMode mode_ = OpenMode::Exclusive;
};

// Quotes a table, field or index name for SQL ("ATHLETE" -> "\"ATHLETE\"").
std::string quoteName(std::string_view name);

// The physical name of an index: index names are per table here, while the engine keeps one
// name space for the whole file.
std::string physicalIndexName(std::string_view table, std::string_view index);

}  // namespace sk
