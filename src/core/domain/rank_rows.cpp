#include "core/domain/rank_rows.h"

#include <algorithm>

#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/domain/ranking.h"
#include "core/schema/team_tables.h"

namespace sk {
namespace {

// Writing a rank row by row also moves the row's entries in the indexes that hold RANK. When a
// quarter of the table's ranks or more change, it is cheaper to drop those indexes, write the ranks
// in key order (front to back through the table) and build the indexes again; all of it happens in
// the caller's unit of work. Fewer changes are written in group order, the order of those indexes.
constexpr std::int64_t kRebuildShare = 4;
constexpr std::size_t kRebuildAtLeast = 1000;

bool worthRebuilding(Database& db, RankColumn column, std::size_t changed) {
    if (column != RankColumn::Rank || changed < kRebuildAtLeast) return false;
    return static_cast<std::int64_t>(changed) * kRebuildShare >= db.scalarInt("SELECT count(*) FROM RESULT").value_or(0);
}

std::vector<IndexDef> dropRankIndexes(Database& db) {
    std::vector<IndexDef> dropped;
    for (const IndexDef& index : schema::teamTable("RESULT").def.indexes) {
        if (std::find(index.fields.begin(), index.fields.end(), "RANK") == index.fields.end()) continue;
        if (!db.indexExists("RESULT", index.name)) continue;
        db.dropIndex("RESULT", index.name);
        dropped.push_back(index);
    }
    return dropped;
}

}  // namespace

std::uint32_t TextIds::id(std::string_view text) {
    std::string key(text);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ids_.try_emplace(std::move(key), static_cast<std::uint32_t>(ids_.size())).first->second;
}

void rankRows(std::vector<RankRow>& rows) {
    // Rows that take no part go to the end, where they do not disturb the ranking of the others.
    const auto ranked = std::partition(rows.begin(), rows.end(), [](const RankRow& row) { return row.counts; });
    for (auto it = ranked; it != rows.end(); ++it) it->rank = kNoRank;
    std::sort(rows.begin(), ranked, [](const RankRow& a, const RankRow& b) {
        if (const auto c = a.group <=> b.group; c != 0) return c < 0;
        return a.key != b.key ? a.key < b.key : a.id < b.id;
    });
    // Within a group, a row's rank is one more than the number of rows ahead of it; rows with
    // equal keys share the rank of the first of them.
    auto groupStart = rows.begin();
    for (auto it = rows.begin(); it != ranked; ++it) {
        if (it == rows.begin() || it[-1].group != it->group) groupStart = it;
        it->rank = it != groupStart && it[-1].key == it->key ? it[-1].rank
                                                             : static_cast<std::int32_t>(it - groupStart) + 1;
    }
}

bool writeChangedRanks(Database& db, RankColumn column, const std::vector<RankRow>& rows, std::string_view progressText) {
    std::vector<const RankRow*> changed;
    for (const auto& row : rows)
        if (row.stored != row.rank) changed.push_back(&row);
    std::vector<IndexDef> rebuild;
    if (worthRebuilding(db, column, changed.size())) {
        rebuild = dropRankIndexes(db);
        std::sort(changed.begin(), changed.end(), [](const RankRow* a, const RankRow* b) { return a->id < b->id; });
    }
    auto update = db.prepare(column == RankColumn::Rank ? "UPDATE RESULT SET RANK = ? WHERE RESULT = ?"
                                                        : "UPDATE RESULT SET TRANK = ? WHERE RESULT = ?");
    const auto total = static_cast<long long>(changed.size());
    const long long step = std::max(1LL, total / 100);
    for (long long done = 0; done < total; ++done) {
        if (!progressText.empty() && done % step == 0 && !ui().progress(progressText, done, total)) return false;
        update.reset();
        update.bindAll(changed[done]->rank, changed[done]->id).execute();
    }
    for (const IndexDef& index : rebuild) db.createIndex("RESULT", index);
    if (!progressText.empty()) ui().progress(progressText, total, total);
    return true;
}

}  // namespace sk
