// The program's full re-rank and the engine's window-function update that the benchmarks compare
// it with give the same ranks, from scratch and when nothing changed, and the re-rank leaves the
// result table's indexes as they were (it rebuilds those that hold the rank when most ranks change).

#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/session.h"
#include "core/domain/ranking.h"
#include "support/engine_rank.h"
#include "support/scripted_ui.h"
#include "support/team_generator.h"
#include "support/temp_home.h"

namespace sk::bench {
namespace {

std::vector<std::pair<std::int64_t, std::int64_t>> ranks(Database& db) {
    std::vector<std::pair<std::int64_t, std::int64_t>> all;
    auto st = db.query("SELECT RESULT, RANK FROM RESULT ORDER BY RESULT");
    while (st.step()) all.emplace_back(st.int64(0), st.int64(1));
    return all;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReRank, GivesTheEnginesRanksAndKeepsTheIndexes) {
    test::TempHome home;
    TeamDbPlan plan = TeamDbPlan::small(3);
    plan.ranked = false;
    generateTeamDatabase(home / "ours.mdb", plan);
    std::filesystem::copy_file(home / "ours.mdb", home / "engine.mdb");
    auto ours = Database::open(home / "ours.mdb", session().password());
    auto engine = Database::open(home / "engine.mdb", session().password());
    const auto indexes = sorted(ours.indexes("RESULT"));
    const auto unranked = ranks(ours);

    {
        // A cancel half-way through the writing leaves every rank, and every index, as it was.
        test::ScriptedUi ui;
        ui.cancelProgress();
        EXPECT_FALSE(ReRankAll(ours));
        EXPECT_EQ(ranks(ours), unranked);
        EXPECT_EQ(sorted(ours.indexes("RESULT")), indexes);
    }
    ASSERT_TRUE(ReRankAll(ours));
    EXPECT_EQ(rankByEngine(engine, RankedKinds::All), 10'000);
    const auto ranked = ranks(ours);
    EXPECT_EQ(ranked, ranks(engine));
    EXPECT_EQ(std::count_if(ranked.begin(), ranked.end(), [](auto& r) { return r.second == 0; }), 0);
    EXPECT_EQ(sorted(ours.indexes("RESULT")), indexes);

    ASSERT_TRUE(ReRankAll(ours));
    EXPECT_EQ(ranks(ours), ranked);
    EXPECT_EQ(rankByEngine(engine, RankedKinds::All), 0);
    EXPECT_TRUE(ours.integrityCheck().empty());
    session().reset();
}

}  // namespace
}  // namespace sk::bench
