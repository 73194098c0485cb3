#include <gtest/gtest.h>

#include <map>

#include "core/app/options.h"
#include "core/domain/meet_event_rules.h"
#include "core/domain/meet_events.h"
#include "core/domain/results_entry.h"
#include "core/domain/score_combined.h"
#include "meet_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

using Source = SubEventScore::Source;

class ScoreCombined : public test::MeetTest {
protected:
    // A combined event with its sub-events; gives its key and the sub-events' keys by letter.
    std::int64_t combinedEvent(int code, const std::string& sex, int loHi = 99, std::int64_t meet = 1) {
        const auto key = addMeetEvent({.meet = meet, .event = code, .distance = 0, .sex = sex, .loHi = loHi});
        const auto parent = loadMeetEvent(db(), EventSide::Results, key);
        EXPECT_TRUE(parent && CreateSubEvents(db(), *parent, loHi == 99 ? 0 : loHi / 100, loHi == 99 ? 99 : loHi % 100, 400));
        subs.clear();
        for (const auto& row : loadMeetEvents(db(), EventSide::Results, meet))
            if (row.multiEventId == key) subs[row.letter] = row.key;
        return key;
    }
    bool store(std::int64_t meetEvent, std::string_view text, std::int64_t athlete = 1, std::int64_t meet = 1) {
        return EnterTypedResult(db(), {.meet = meet, .team = 1, .athlete = athlete, .meetEvent = meetEvent}, text, {})
            .has_value();
    }
    std::int64_t resultOf(std::int64_t meetEvent, std::int64_t athlete = 1, std::int64_t meet = 1) {
        return findResult(db(), {.meet = meet, .team = 1, .athlete = athlete, .meetEvent = meetEvent}).value_or(0);
    }
    // SCORE, SORT_ID, RANK of a result, or POINTS and PtsCalc.
    std::string markOf(std::int64_t result) {
        auto st = db().query("SELECT COALESCE(SCORE, 0) || ' ' || COALESCE(SORT_ID, 0) || ' ' || COALESCE(RANK, 0) FROM RESULT WHERE RESULT = ?", result);
        return st.step() ? st.text(0) : "<no row>";
    }
    std::string pointsOf(std::int64_t result) {
        auto st = db().query("SELECT POINTS || ' ' || PtsCalc FROM RESULT WHERE RESULT = ?", result);
        return st.step() ? st.text(0) : "<no row>";
    }
    const SubEventScore& sub(const CombinedScore& score, const std::string& letter) {
        for (const auto& s : score.subEvents)
            if (s.letter == letter) return s;
        ADD_FAILURE() << "no sub-event " << letter;
        return score.subEvents.front();
    }

    std::map<std::string, std::int64_t> subs;
    test::ScriptedUi ui;
};

TEST_F(ScoreCombined, ADecathlonOfTenMarksIsTotalledStoredAsItsMarkAndRanked) {
    const auto earlier = combinedEvent(23, "M", 99, 2);
    ASSERT_TRUE(store(earlier, "7000", 1, 2));
    const auto decathlon = combinedEvent(23, "M");
    ASSERT_TRUE(store(decathlon, "1"));
    // A published decathlon: 906, 838, 606, 850, 838, 911, 564, 790, 442 and 805 points, 7550 in all.
    const std::map<std::string, std::pair<std::string, int>> marks = {
        {"1", {"10.80", 906}}, {"2", {"7.10", 838}},  {"3", {"12.00", 606}}, {"4", {"2.05", 850}},
        {"5", {"49.50", 838}}, {"6", {"14.50", 911}}, {"7", {"35.00", 564}}, {"8", {"4.60", 790}},
        {"9", {"40.00", 442}}, {"O", {"4:21.00", 805}},
    };
    ASSERT_EQ(subs.size(), marks.size());
    for (const auto& [letter, mark] : marks) ASSERT_TRUE(store(subs[letter], mark.first)) << letter;

    const auto total = resultOf(decathlon);
    const auto score = scoreCombinedResult(db(), total, false);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(score->points, 755000);
    EXPECT_TRUE(score->markSet);
    for (const auto& [letter, mark] : marks) {
        EXPECT_EQ(sub(*score, letter).source, Source::Computed) << letter;
        EXPECT_EQ(pointsOf(resultOf(subs[letter])), std::to_string(mark.second * 100) + " 1") << letter;
    }
    EXPECT_EQ(markOf(total), "-755000 -755000 1");
    EXPECT_EQ(markOf(resultOf(earlier, 1, 2)), "-700000 -700000 2");
    EXPECT_TRUE(uncoveredSubEventsText(*score).empty());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ScoreCombined, TypedPointsAreKeptUnlessARecomputeIsAsked) {
    const auto heptathlon = combinedEvent(24, "F");
    ASSERT_TRUE(store(heptathlon, "1"));
    ASSERT_TRUE(store(subs["1"], "14.56"));  // 901 points
    ASSERT_TRUE(store(subs["2"], "1.83"));   // 1016 points
    ASSERT_TRUE(UpdateResultPoints(db(), {.meet = 1, .team = 1, .athlete = 1, .meetEvent = subs["1"]}, 90000));
    const auto total = resultOf(heptathlon);

    auto score = scoreCombinedResult(db(), total, false);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(sub(*score, "1").source, Source::Typed);
    EXPECT_EQ(pointsOf(resultOf(subs["1"])), "90000 0");
    EXPECT_EQ(score->points, 90000 + 101600);
    EXPECT_EQ(sub(*score, "3").source, Source::NoResult);

    // Computed points follow a changed mark; typed points stay until a recompute.
    ASSERT_TRUE(store(subs["2"], "1.80"));
    score = scoreCombinedResult(db(), total, false);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(pointsOf(resultOf(subs["2"])), "97800 1");
    EXPECT_EQ(pointsOf(resultOf(subs["1"])), "90000 0");

    score = scoreCombinedResult(db(), total, true);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(sub(*score, "1").source, Source::Computed);
    EXPECT_EQ(pointsOf(resultOf(subs["1"])), "90100 1");
    EXPECT_EQ(markOf(total), "-187900 -187900 1");
}

TEST_F(ScoreCombined, SubEventsWithoutATableAreReportedWithoutPoints) {
    // Girls of 11 and 12: the 80 m hurdles and a lighter shot have no table.
    const auto pentathlon = combinedEvent(26, "F", 1112);
    ASSERT_TRUE(store(pentathlon, "1"));
    ASSERT_TRUE(store(subs["1"], "13.20"));
    ASSERT_TRUE(store(subs["2"], "8.50"));
    ASSERT_TRUE(store(subs["3"], "1.40"));
    const auto score = scoreCombinedResult(db(), resultOf(pentathlon), false);
    ASSERT_TRUE(score.has_value());

    EXPECT_EQ(sub(*score, "1").source, Source::Uncovered);
    EXPECT_EQ(sub(*score, "2").source, Source::Uncovered);
    EXPECT_EQ(pointsOf(resultOf(subs["1"])), "0 0");
    EXPECT_EQ(sub(*score, "3").source, Source::Computed);
    EXPECT_EQ(score->points, sub(*score, "3").points);
    EXPECT_GT(score->points, 0);
    EXPECT_EQ(uncoveredSubEventsText(*score), "No scoring table covers: 80m Hurdles, Shot Put");
}

TEST_F(ScoreCombined, AutomaticScoringFollowsEveryStoredSubEventMark) {
    const auto decathlon = combinedEvent(23, "M");
    ASSERT_TRUE(store(decathlon, "1"));
    ASSERT_TRUE(store(subs["1"], "10.00"));
    const auto total = resultOf(decathlon);
    EXPECT_EQ(markOf(total), "-100 -100 1");  // automatic scoring is off: the total as typed

    ASSERT_TRUE(GetOptions(db()));
    ASSERT_EQ(db().exec("UPDATE OPTIONS SET AutoScore = 1"), 1);
    ASSERT_TRUE(store(subs["4"], "2.10"));
    EXPECT_EQ(pointsOf(resultOf(subs["1"])), "109600 1");
    EXPECT_EQ(markOf(total), "-199200 -199200 1");

    // A special result scores nothing; a total that holds one keeps it.
    ASSERT_TRUE(store(subs["4"], "NH"));
    EXPECT_EQ(markOf(total), "-109600 -109600 1");
    ASSERT_TRUE(store(decathlon, "DNF"));
    ASSERT_TRUE(store(subs["2"], "7.00"));
    EXPECT_EQ(markOf(total).substr(0, 2), "0 ");
}

TEST_F(ScoreCombined, AMeetIsScoredWholeAndOtherResultsAreRefused) {
    const auto decathlon = combinedEvent(23, "M");
    ASSERT_TRUE(store(decathlon, "1", 1));
    ASSERT_TRUE(store(decathlon, "1", 2));
    ASSERT_TRUE(store(subs["1"], "10.00", 1));
    ASSERT_TRUE(store(subs["1"], "10.80", 2));
    const auto scores = scoreMeet(db(), 1, false);
    ASSERT_TRUE(scores.has_value());
    ASSERT_EQ(scores->size(), 2u);
    EXPECT_EQ(markOf(resultOf(decathlon, 1)), "-109600 -109600 1");
    EXPECT_EQ(markOf(resultOf(decathlon, 2)), "-90600 -90600 1");

    EXPECT_FALSE(scoreCombinedResult(db(), resultOf(subs["1"], 1), false).has_value());
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(markOf(resultOf(subs["1"], 1)), "1000 1000 1");
}

}  // namespace
}  // namespace sk
