/*
 * Exercises the best-mark lookups against a database of five meets. Each test adds results through
 * the fixture and calls ReRankAll before most lookups. It then asks for one athlete's or one
 * team's best, optionally narrowed by a restriction of start date, end date and meet type. That
 * restriction is either built directly or taken by seedRestriction from a meet's saved settings.
 */
#include <gtest/gtest.h>

#include "core/domain/best_marks.h"
#include "core/domain/ranking.h"
#include "core/screens/meet_record.h"
#include "meet_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

using test::ResultRow;

class BestMarks : public test::MeetTest {
protected:
    BestMarks() {
        db().exec("INSERT INTO MEET (MEET, MNAME, START, MTYPE) VALUES (1, 'Spring', '2020-03-01', 'INV'), "
                  "(2, 'Summer', '2021-05-01', 'DUA'), (3, 'Autumn', '2021-09-01', 'INV')");
        // Both meets start counting from 2021-01-01, but only meet 4 restricts its seeds, so tests
        // can compare a restricted meet with an open one.
        db().exec("INSERT INTO MEET (MEET, MNAME, START, RESTRICTBEST, SINCE) VALUES "
                  "(4, 'Seeded', '2021-10-01', 1, '2021-01-01'), (5, 'Open', '2021-10-02', 0, '2021-01-01')");
    }
    // Composes year, month and day into a Date, used for restriction bounds and meet record
    // fields.
    static Date date(int y, unsigned m, unsigned d) { return std::chrono::year{y} / m / d; }
};

TEST_F(BestMarks, AFieldEventsBestCountsBothUnits) {
    addResult({.event = 11, .distance = 0, .unit = "M", .score = -520, .sortId = -5200});
    // -20600 is 206 inches, or 17-02.00. Its sort key -5232 is 5232.4 mm rounded, which is below
    // -5200, so it beats the 5.20 m mark whichever unit is asked.
    addResult({.event = 11, .distance = 0, .unit = "E", .score = -20600, .sortId = -5232, .meet = 2});
    ASSERT_TRUE(ReRankAll(db()));
    for (const char* unit : {"M", "E"}) {
        const auto best = GetBest(db(), 1, 0, 11, unit, "", {});
        EXPECT_EQ(best, (BestMark{-20600, -5232, 2, "E", ""})) << unit;
        // Meet 2 is the only DUA meet, and it holds the English mark.
        EXPECT_EQ(GetFastestSQL(db(), 1, 11, 0, "", unit, {.meetType = "DUA"}), best) << unit;
    }
}

TEST_F(BestMarks, RacesCountInTheirOwnUnitAndNotesFallBack) {
    addResult({.unit = "M", .note = "Indoor", .score = 1150, .meet = 1});
    addResult({.unit = "M", .note = "indoor", .score = 1120, .meet = 2});
    addResult({.unit = "M", .score = 1180, .meet = 3});
    addResult({.unit = "E", .score = 1000, .meet = 3});
    addResult({.score = 0, .sortId = 0, .nt = special::Disqualified, .meet = 2});
    ASSERT_TRUE(ReRankAll(db()));

    // Notes match regardless of case, so "INDOOR" finds both the 1150 and the 1120 results and
    // gives the faster, 1120.
    EXPECT_EQ(GetFastest(db(), 1, 100, 1, "M", "INDOOR").score, 1120);
    // A blank note sees only the unnoted 1180, not the faster noted marks.
    EXPECT_EQ(GetFastest(db(), 1, 100, 1, "M", "").score, 1180);
    // The result is the best of all the metric results, 1120.
    EXPECT_EQ(GetFastest(db(), 1, 100, 1, "M", "Heat 2").score, 1120);  // no result with that note
    // The English 1000 is compared only when English is asked, though it is faster than any metric
    // time.
    EXPECT_EQ(GetFastest(db(), 1, 100, 1, "E", "").score, 1000);
    EXPECT_FALSE(GetFastest(db(), 2, 100, 1, "M", "").found());
    // An athlete with no result gets found() false and kNoBestKey as the sort key.
    EXPECT_EQ(GetFastest(db(), 2, 100, 1, "M", "").sortId, kNoBestKey);
    EXPECT_EQ(GetFastestSQL(db(), 1, 1, 100, "", "M", {.from = date(2021, 1, 1)}).score, 1180);
}

TEST_F(BestMarks, AMeetThatRestrictsSeedsSkipsEarlierBests) {
    addResult({.score = 1050, .meet = 1});
    addResult({.score = 1080, .meet = 2});
    addResult({.score = 1090, .meet = 3});
    ASSERT_TRUE(ReRankAll(db()));

    const auto seeded = seedRestriction(db(), 4);
    EXPECT_EQ(seeded.from, date(2021, 1, 1));
    // From 2021-01-01, meet 1's 1050 is skipped, so meet 2's 1080 is the best.
    EXPECT_EQ(GetBest(db(), 1, 100, 1, "M", "", seeded).score, 1080);
    EXPECT_TRUE(seedRestriction(db(), 5).empty());
    EXPECT_EQ(GetBest(db(), 1, 100, 1, "M", "", seedRestriction(db(), 5)).score, 1050);
    // A period ends before its last day's meets; a meet type narrows it further.
    EXPECT_EQ(GetFastestSQL(db(), 1, 1, 100, "", "M", {.from = date(2021, 1, 1), .to = date(2021, 5, 1)}).found(),
              false);
    // INV keeps meets 1 and 3, and the start date then leaves only meet 3's 1090.
    EXPECT_EQ(GetFastestSQL(db(), 1, 1, 100, "", "M", {.from = date(2021, 1, 1), .meetType = "INV"}).score, 1090);
}

TEST_F(BestMarks, SeedsFollowTheRestrictionTheMeetEditorSaves) {
    addResult({.score = 1050, .meet = 1});  // 2020, INV
    addResult({.score = 1080, .meet = 2});  // 2021, DUA
    addResult({.score = 1090, .meet = 3});  // 2021, INV
    ASSERT_TRUE(ReRankAll(db()));
    test::ScriptedUi ui;
    MeetEditor editor(db());
    editor.startNew("A");
    editor.record.name = "County Championships";
    editor.record.start = date(2021, 10, 10);
    editor.record.since = date(2021, 1, 1);
    struct Case {
        bool restrict;
        std::string meetType;
        bool useSince;
        std::int32_t seed;
    };
    // Traced. Restricted, INV, from 2021: only meet 3 remains, so 1090. No type, from 2021: meets
    // 2 and 3 remain, so 1080. INV without the date: meet 1 is kept, so 1050. An unrestricted meet
    // ignores both DUA and the date, so 1050.
    const std::vector<Case> cases = {
        {true, "INV", true, 1090}, {true, "", true, 1080}, {true, "INV", false, 1050}, {false, "DUA", true, 1050}};
    for (const auto& c : cases) {
        editor.record.restrictSeeds = c.restrict;
        editor.record.meetType = c.meetType;
        editor.record.useSince = c.useSince;
        ASSERT_TRUE(editor.save());
        const auto seed = GetBest(db(), 1, 100, 1, "M", "", seedRestriction(db(), *editor.record.key));
        EXPECT_EQ(seed.score, c.seed) << c.restrict << " " << c.meetType << " " << c.useSince;
    }
    // A second editor reads the saved key. The last case saved restrictSeeds as false; after it is
    // saved as true, the reopened record shows true, so the flag is read back from the database.
    MeetEditor reader(db());
    ASSERT_TRUE(reader.open(*editor.record.key));
    EXPECT_FALSE(reader.record.restrictSeeds);
    editor.record.restrictSeeds = true;
    ASSERT_TRUE(editor.save());
    ASSERT_TRUE(reader.open(*editor.record.key));
    EXPECT_TRUE(reader.record.restrictSeeds);
}

TEST_F(BestMarks, FastestRelayAndBestRelayLeg) {
    const auto boys = addMeetEvent({.meet = 1, .event = 19, .distance = 1600, .sex = "M", .loHi = 1314, .kind = "R"});
    const auto boysLater = addMeetEvent({.meet = 3, .event = 19, .distance = 1600, .sex = "M", .loHi = 1314, .kind = "R"});
    const auto girls = addMeetEvent({.meet = 3, .event = 19, .distance = 1600, .sex = "F", .loHi = 1314, .kind = "R"});
    const auto relay = [](std::int64_t key, std::int64_t meetEvent, std::int64_t meet, std::int32_t score) {
        return ResultRow{.athlete = key, .kind = "R", .event = 19, .distance = 1600, .score = score, .team = 4,
                         .meet = meet, .meetEvent = meetEvent};
    };
    addResult(relay(11, boys, 1, 21500));
    addResult(relay(12, boysLater, 3, 21900));
    addResult(relay(13, boysLater, 3, 0));
    addResult(relay(14, girls, 3, 20000));
    // Without a restriction, meet 1's 21500 is the boys' best; the girls' 20000 counts only when F
    // is asked.
    EXPECT_EQ(GetFastestRelay(db(), 4, 1600, 19, "M", 1314, "M", {}).score, 21500);
    // From 2021 only meet 3 remains, and its zero score does not count as fastest, so 21900 is the
    // result.
    EXPECT_EQ(GetFastestRelay(db(), 4, 1600, 19, "M", 1314, "M", {.from = date(2021, 1, 1)}).score, 21900);
    EXPECT_EQ(GetFastestRelay(db(), 4, 1600, 19, "M", 1314, "F", {}).score, 20000);
    // A loHi of 99 matches no relay.
    EXPECT_FALSE(GetFastestRelay(db(), 4, 1600, 19, "M", 99, "M", {}).found());

    addResult({.athlete = 3, .kind = "N", .distance = 400, .score = 5200, .meet = 1});
    addResult({.athlete = 3, .kind = "N", .distance = 400, .score = 5350, .meet = 3});
    addResult({.athlete = 3, .distance = 400, .score = 5000, .meet = 2});
    ASSERT_TRUE(ReRankAll(db()));
    // Only kind N results count as legs. The 5000 without that kind is ignored, which leaves 5200
    // overall and 5350 from 2021.
    EXPECT_EQ(GetBestRelaySplit(db(), 3, 400, 1, "M", {}).score, 5200);
    EXPECT_EQ(GetBestRelaySplit(db(), 3, 400, 1, "M", {.from = date(2021, 1, 1)}).score, 5350);
    // No leg carries unit E, so nothing is found.
    EXPECT_FALSE(GetBestRelaySplit(db(), 3, 400, 1, "E", {}).found());
}

}  // namespace
}  // namespace sk
