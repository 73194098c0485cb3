#pragma once
// What the rank procedures (RANK and TRANK) share: the rank groups, the competition ranking of the
// results of one group, and the writing of the ranks that changed.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sk {

class Database;

// The fields that make two results comparable. Texts are held as ids (TextIds), so that a group
// compares as a handful of integers.
struct RankGroup {
    std::int64_t owner = 0;  // athlete, or team for relays
    std::int64_t distance = 0;
    std::int32_t event = 0;
    std::int32_t ageRange = 0;  // LO_HI, or the division of a report split by divisions
    std::uint32_t unit = 0;
    std::uint32_t note = 0;
    std::uint32_t sex = 0;

    friend auto operator<=>(const RankGroup&, const RankGroup&) = default;
};

// Numbers texts the way the engine compares them: without regard to ASCII case, a missing text
// the same as an empty one (id 0).
class TextIds {
public:
    std::uint32_t id(std::string_view text);

private:
    std::unordered_map<std::string, std::uint32_t> ids_{{std::string(), 0}};
};

// One result to be ranked: its group, its comparison key (SORT_ID; a missing key sorts first, as
// the engine sorts it), the rank stored now, and whether it takes part (no special result code
// and a mark). Results that take no part get kNoRank.
struct RankRow {
    RankGroup group;
    std::int64_t id = 0;
    std::int64_t key = 0;
    std::optional<std::int64_t> stored;
    bool counts = false;
    std::int32_t rank = 0;  // the new rank, filled by rankRows
};

// Ranks the rows: competition ranking by key within each group (1, 2, 2, 4), kNoRank for the rows
// that take no part. Reorders the rows.
void rankRows(std::vector<RankRow>& rows);

// The column the ranks go to.
enum class RankColumn { Rank, TeamRank };

// Writes the new rank of every row whose stored rank differs. With a progress text the Ui port is
// told how far the writing has got; false (after writing part of them) when the person cancelled,
// so that the caller's unit of work is left uncommitted.
bool writeChangedRanks(Database& db, RankColumn column, const std::vector<RankRow>& rows, std::string_view progressText);

}  // namespace sk
