/*
 * Reduces a database's contents to one 64-bit FNV-1a value. Each table name, in sorted order, is
 * followed by every value of its rows in rowid order; each value goes in as a type tag, its text
 * and a NUL.
 */
#include "content_digest.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/db/database.h"

namespace sk::bench {
namespace {

// FNV-1a, 64 bits.
class Digest {
public:
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            value_ ^= c;
            value_ *= 0x100000001b3ull;
        }
    }
    void addValue(const Value& v) {
        // The first byte is the tag of the alternative the variant holds, so the integer 1 and the
        // text "1" hash differently.
        add(std::string_view(reinterpret_cast<const char*>(&kTags[v.index()]), 1));
        if (auto i = std::get_if<std::int64_t>(&v)) add(std::to_string(*i));
        else if (auto d = std::get_if<double>(&v)) add(std::to_string(*d));
        else if (auto s = std::get_if<std::string>(&v)) add(*s);
        // The NUL after each value keeps value boundaries fixed: the texts "ab","c" and "a","bc"
        // feed different byte streams.
        add(std::string_view("\0", 1));
    }
    std::uint64_t value() const { return value_; }

private:
    static constexpr char kTags[] = {'n', 'i', 'r', 't'};
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t contentDigest(const std::filesystem::path& file, std::string_view password) {
    Database db = Database::open(file, password, OpenMode::Shared);
    std::vector<std::string> tables = db.tables();
    // Sorting makes the digest independent of the order in which tables() lists the tables.
    std::sort(tables.begin(), tables.end());
    Digest digest;
    for (const std::string& table : tables) {
        digest.add(table);
        // Tables without a key of their own keep the order they were written in.
        auto rows = db.query("SELECT * FROM " + quoteName(table) + " ORDER BY rowid");
        while (rows.step())
            for (int c = 0; c < rows.columnCount(); ++c) digest.addValue(rows.value(c));
    }
    return digest.value();
}

}  // namespace sk::bench
