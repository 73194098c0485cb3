#pragma once
// Prepared statements a database keeps for the next prepare of the same SQL text. Lists, look-ups
// and rank groups run the same few statements thousands of times; preparing costs more than
// running them. A statement is here only while nobody uses it, so two users of one text each get
// their own.
//
// A kept statement must describe the tables as they are: the engine prepares a statement again
// when it runs after a change of the schema, but its columns before the first step, and a pragma's
// answer, are those of the time it was prepared. So every change of the schema by this program
// starts a new generation, and statements of an older one are finalized instead of kept; pragmas
// are never kept. Shared by the database and its statements, so that a statement given back after
// its database has closed is simply finalized.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3_stmt;

namespace sk {

class StatementCache {
public:
    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache() { close(); }

    std::uint64_t generation() const noexcept { return generation_; }
    // An idle statement prepared from exactly this text, or nullptr.
    sqlite3_stmt* take(std::string_view sql);
    // Takes back a statement prepared in `generation`, reset and without bindings; finalizes it
    // when it is of an older generation, a pragma, or the cache is full or closed.
    void give(std::string sql, sqlite3_stmt* stmt, std::uint64_t generation) noexcept;
    // Called with every script the database runs: one that may create, drop or alter something
    // starts a new generation.
    void noteScript(std::string_view script) noexcept;
    // Finalizes every idle statement; statements given back later are finalized at once.
    void close() noexcept;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    static constexpr std::size_t kCapacity = 64;

    void finalizeIdle() noexcept;

    std::unordered_multimap<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> idle_;
    std::uint64_t generation_ = 0;
    bool closed_ = false;
};

}  // namespace sk
