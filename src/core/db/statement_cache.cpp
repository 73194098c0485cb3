/*
 * Keeps idle prepared statements in a multimap keyed by their SQL text. take removes one and hands
 * it out, and give stores it back reset and unbound, or finalizes it. noteScript starts a new
 * generation and drops every idle statement when a script may change the schema, and close drops
 * them for good.
 */
#include "core/db/statement_cache.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace sk {
namespace {

bool sameLetters(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool contains(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), sameLetters) != text.end();
}

bool isPragma(std::string_view sql) {
    const auto start = sql.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && sql.size() - start >= 6 &&
           std::equal(sql.begin() + start, sql.begin() + start + 6, "PRAGMA", sameLetters);
}

// Over-cautious on purpose: a text that merely mentions one of the words costs the idle
// statements, never a wrong answer.
bool mayChangeSchema(std::string_view script) {
    constexpr std::array words{"CREATE", "DROP", "ALTER"};
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return contains(script, word); });
}

}  // namespace

sqlite3_stmt* StatementCache::take(std::string_view sql) {
    // The transparent hash and equal_to<> let the lookup use a string_view without building a
    // std::string.
    const auto found = idle_.find(sql);
    if (found == idle_.end()) return nullptr;
    sqlite3_stmt* stmt = found->second;
    idle_.erase(found);
    return stmt;
}

void StatementCache::give(std::string sql, sqlite3_stmt* stmt, std::uint64_t generation) noexcept {
    if (!stmt) return;
    // A statement prepared in generation 3 and given back after a CREATE moved the cache to 4 is
    // finalized rather than kept.
    if (closed_ || generation != generation_ || idle_.size() >= kCapacity || isPragma(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    try {
        idle_.emplace(std::move(sql), stmt);
    } catch (...) {
        sqlite3_finalize(stmt);
    }
}

void StatementCache::noteScript(std::string_view script) noexcept {
    if (!mayChangeSchema(script)) return;
    ++generation_;
    finalizeIdle();
}

void StatementCache::close() noexcept {
    finalizeIdle();
    closed_ = true;
}

void StatementCache::finalizeIdle() noexcept {
    for (auto& [sql, stmt] : idle_) sqlite3_finalize(stmt);
    idle_.clear();
}

}  // namespace sk
