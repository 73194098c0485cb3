#pragma once
// Rescue of a damaged database file: everything that can still be read is copied into a new file.

#include <cstdint>
#include <filesystem>

namespace sk {

struct SalvageResult {
    int tablesCopied = 0;
    int tablesLost = 0;       // tables whose definition or first page could not be read
    std::int64_t rowsCopied = 0;
    int damagedStretches = 0;  // places where rows had to be skipped
};

// Writes into `target` (a file that must not exist yet) the tables of the damaged database `source`
// with every row that can still be read, keeping the row keys, then its indexes. An index that can
// no longer be built from the rescued rows is left out. Throws DbError (kind Damaged) when not even
// the list of tables can be read.
SalvageResult salvageDatabase(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace sk
