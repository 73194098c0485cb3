#include <gtest/gtest.h>

#include <random>

#include "core/db/transaction.h"
#include "core/domain/ranking.h"
#include "meet_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

using test::ResultRow;

class Ranking : public test::MeetTest {};

// Each case ranks a few results of one athlete both ways: by the group procedure after each
// store, and by the full pass over a database whose ranks were wiped.
struct RankCase {
    const char* name;
    std::vector<ResultRow> rows;
    std::vector<int> ranks;
};

TEST_F(Ranking, GroupAndFullPassAgreeOnTheCases) {
    const auto metricLongJump = [](std::int32_t score, std::int64_t sortId, std::string unit) {
        return ResultRow{.event = 11, .distance = 0, .unit = std::move(unit), .score = score, .sortId = sortId};
    };
    const std::vector<RankCase> cases{
        {"ties share a rank and the next skips",
         {{.score = 1050}, {.score = 1050}, {.score = 1072}},
         {1, 1, 3}},
        {"a lone DQ", {{.score = 0, .sortId = 0, .nt = 1}}, {kNoRank}},
        {"no mark stays out of the ranking", {{.score = 0, .sortId = 0}, {.score = 1200}}, {kNoRank, 1}},
        {"special results come after marks", {{.score = 0, .sortId = 0, .nt = 2}, {.score = 1300}, {.score = 1250}},
         {kNoRank, 2, 1}},
        {"metric and English long jumps rank together",
         {metricLongJump(-610, -6100, "M"), metricLongJump(-24100, -6121, "E")},
         {2, 1}},
        {"metres and yards are separate groups", {{.unit = "M", .score = 1100}, {.unit = "E", .score = 1050}}, {1, 1}},
        {"a hand time ranks by its adjusted key", {{.score = 1080, .sortId = 1104}, {.score = 1100}}, {2, 1}},
        {"notes are groups, without regard to case; no note is an empty one",
         {{.note = "Indoor", .score = 1100}, {.note = "INDOOR", .score = 1090}, {.note = "", .score = 1200},
          {.score = 1150}},
         {2, 1, 2, 1}},
        {"field events group by event whatever the distance of a race",
         {metricLongJump(-600, -6000, "M"), {.event = 12, .distance = 0, .score = -1300, .sortId = -13000}},
         {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM RESULT");
        std::vector<std::int64_t> keys;
        for (const auto& row : c.rows) {
            keys.push_back(addResult(row));
            ASSERT_TRUE(AddRankForOne(db(), row.athlete, row.event, row.distance, row.note.value_or(""), row.unit));
        }
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(rankOf(keys[i]), c.ranks[i]) << "row " << i;

        db().exec("UPDATE RESULT SET RANK = NULL");
        ASSERT_TRUE(ReRankAll(db()));
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(rankOf(keys[i]), c.ranks[i]) << "full pass, row " << i;
    }
}

TEST_F(Ranking, RelayTeamsAndRelayLegsHaveGroupsOfTheirOwn) {
    db().exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, SEX, LO_HI, I_R, EVENT, DISTANCE, EVENT_YM) VALUES "
              "(1, 1, 1, 'M', 1314, 'R', 19, 1600, 'M'), (2, 2, 1, 'M', 1314, 'R', 19, 1600, 'M'), "
              "(3, 3, 1, 'F', 1314, 'R', 19, 1600, 'M'), (4, 4, 1, 'M', 1516, 'R', 19, 1600, 'M')");
    const auto relay = [](std::int64_t meetEvent, std::int32_t score) {
        return ResultRow{.athlete = 50 + meetEvent, .kind = "R", .event = 19, .distance = 1600, .score = score,
                         .team = 7, .meet = meetEvent, .meetEvent = meetEvent};
    };
    const auto slower = addResult(relay(1, 21000));
    const auto faster = addResult(relay(2, 20500));
    const auto girls = addResult(relay(3, 24000));
    const auto older = addResult(relay(4, 22000));
    // A runner's legs rank among that runner's legs only, never with the runner's own races.
    const auto leg = addResult({.athlete = 3, .kind = "N", .distance = 400, .score = 5200});
    const auto secondLeg = addResult({.athlete = 3, .kind = "N", .distance = 400, .score = 5100, .meet = 2});
    const auto ownRace = addResult({.athlete = 3, .distance = 400, .score = 5300});
    const auto goal = addResult({.athlete = 3, .kind = "G", .distance = 400, .score = 5000, .rank = kGoalRank});

    ASSERT_TRUE(AddRankForOneRelay(db(), 7, 1314, "m", 19, 1600, "M"));
    EXPECT_EQ(rankOf(slower), 2);
    EXPECT_EQ(rankOf(faster), 1);
    EXPECT_EQ(rankOf(girls), std::nullopt);  // another group: untouched
    ASSERT_TRUE(AddRankForOneRelayLeg(db(), 3, 1, 400, "M"));
    EXPECT_EQ(rankOf(leg), 2);
    EXPECT_EQ(rankOf(secondLeg), 1);
    EXPECT_EQ(rankOf(ownRace), std::nullopt);

    ASSERT_TRUE(ReRankAll(db()));
    EXPECT_EQ(ranks(), expectedRanks());
    EXPECT_EQ(rankOf(girls), 1);
    EXPECT_EQ(rankOf(older), 1);
    EXPECT_EQ(rankOf(ownRace), 1);
    EXPECT_EQ(rankOf(goal), kGoalRank);
}

// A database of random results, ranked by the full pass, then changed a little and ranked group by
// group: both must give what the engine's window functions give.
TEST_F(Ranking, FullPassAndGroupRankingMatchTheEngine) {
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::optional<std::string>> notes{std::nullopt, "", "wind", "WIND", "indoor"};
    const auto randomRow = [&] {
        ResultRow row;
        row.athlete = 1 + pick(6);
        row.kind = std::vector<std::string>{"I", "I", "I", "i", "N", "R"}[pick(6)];
        const bool field = row.kind != "R" && pick(3) == 0;
        row.event = field ? 11 + pick(2) : 1 + pick(2);
        row.distance = field ? 0 : 100 * (1 + pick(2));
        row.unit = std::vector<std::string>{"M", "E", "m"}[pick(3)];
        row.note = notes[pick(5)];
        row.score = field ? -(500 + pick(40)) : 1000 + pick(30);
        row.sortId = field ? row.score * 10 : row.score + (pick(4) == 0 ? 24 : 0);
        row.nt = pick(8) == 0 ? 1 + pick(5) : 0;
        if (pick(10) == 0) row.score = 0;
        row.team = 1 + pick(2);
        row.meet = 1 + pick(1000000);
        row.meetEvent = 1 + pick(4);
        row.rank = pick(4) == 0 ? std::optional<int>(pick(5)) : std::nullopt;
        return row;
    };
    db().exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, SEX, LO_HI) VALUES (1, 1, 1, 'M', 99), (2, 1, 2, 'F', 99), "
              "(3, 1, 3, 'M', 1314), (4, 1, 4, 'm', 99)");
    std::vector<std::pair<std::int64_t, ResultRow>> stored;
    Transaction transaction(db());
    for (int i = 0; i < 600; ++i) {
        const auto row = randomRow();
        stored.emplace_back(addResult(row), row);
    }
    transaction.commit();
    ASSERT_TRUE(ReRankAll(db()));
    ASSERT_EQ(ranks(), expectedRanks());

    for (int i = 0; i < 60; ++i) {
        auto& [key, row] = stored[static_cast<std::size_t>(pick(static_cast<int>(stored.size())))];
        row.score = row.score == 0 ? 1010 : row.score;
        row.sortId = row.score > 0 ? row.score + pick(20) : row.score * 10 - pick(20);
        row.nt = pick(5) == 0 ? 1 : 0;
        db().exec("UPDATE RESULT SET SCORE = ?, SORT_ID = ?, NT = ? WHERE RESULT = ?", row.score, *row.sortId, row.nt,
                  key);
        if (row.kind == "R")
            ASSERT_TRUE(AddRankForOneRelay(db(), row.team, *row.meetEvent == 3 ? 1314 : 99,
                                           *row.meetEvent == 2 ? "F" : "M", row.event, row.distance, row.unit));
        else if (row.kind == "N")
            ASSERT_TRUE(AddRankForOneRelayLeg(db(), row.athlete, row.event, row.distance, row.unit));
        else
            ASSERT_TRUE(AddRankForOne(db(), row.athlete, row.event, row.distance, row.note.value_or(""), row.unit));
    }
    EXPECT_EQ(ranks(), expectedRanks());
}

TEST_F(Ranking, FullPassWritesOnlyTheRanksThatChange) {
    for (std::int32_t score : {1100, 1090, 1080}) addResult({.score = score});
    ASSERT_TRUE(ReRankAll(db()));
    const auto before = changesSoFar();
    ASSERT_TRUE(ReRankAll(db()));
    EXPECT_EQ(changesSoFar(), before);

    addResult({.score = 1000});
    ASSERT_TRUE(AddRank(db(), false));
    EXPECT_EQ(changesSoFar(), before + 5);  // the new result, its rank and the three ranks it moved
}

TEST_F(Ranking, ProgressIsReportedAndACancelChangesNothing) {
    const auto first = addResult({.score = 1100});
    addResult({.score = 1000});
    test::ScriptedUi ui;
    ui.cancelProgress();
    EXPECT_FALSE(ReRankAll(db()));
    EXPECT_EQ(rankOf(first), std::nullopt);
    EXPECT_TRUE(ui.showed("Reranking Individual Results..."));

    ui.clear();
    ASSERT_TRUE(ReRankAll(db()));
    EXPECT_EQ(rankOf(first), 2);
    std::vector<std::string> statuses;
    for (const auto& shown : ui.shown())
        if (shown.kind == test::Shown::Kind::Status) statuses.push_back(shown.text);
    // Each step names itself, and the bar is cleared when the work is done.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Reranking Individual Results...", "Reranking Relay Legs...",
                                                  "Reranking Relay Results...", ""}));
}

TEST_F(Ranking, RanksWrittenInsideACallersTransactionGoWithIt) {
    const auto key = addResult({.score = 1100});
    {
        Transaction transaction(db());
        ASSERT_TRUE(AddRankForOne(db(), 1, 1, 100, "", "M"));
        EXPECT_EQ(rankOf(key), 1);
    }
    EXPECT_EQ(rankOf(key), std::nullopt);
}

}  // namespace
}  // namespace sk
