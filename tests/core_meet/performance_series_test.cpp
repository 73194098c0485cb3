/*
 * Tests `LoadPerformanceSeries`, which builds one athlete's marks in one event across meets. The
 * series records personal and season bests, wind and hand-time handling, goals, qualifying
 * standards and optional relay legs. The fixture gives athlete 1 a run of 100 m results across
 * outdoor and indoor meets, plus long-jump marks in both units. The other tests list the athlete's
 * events, the athletes with marks, and season years.
 */
#include <gtest/gtest.h>

#include "core/app/options.h"
#include "core/domain/performance_series.h"
#include "core/domain/standard_files.h"
#include "meet_fixture.h"

namespace sk {
namespace {

using test::ResultRow;
using namespace std::chrono;

// Builds a `Date` from year, month and day using `std::chrono`'s `/` syntax.
Date day(int y, unsigned m, unsigned d) { return year{y} / m / d; }

// One athlete over two seasons of the 100 m, and a long jump in both units.
class PerformanceSeriesTest : public test::MeetTest {
protected:
    // Meet 5 is the only indoor meet, and meet 8 has type 'G' for goals. The disqualified result
    // at meet 4 has no mark, and the expected series leaves meet 4 out.
    PerformanceSeriesTest() {
        db().exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex, Birth) VALUES "
                  "(1, 1, 'Rowe', 'Ada', 'F', '2008-04-10'), (2, 1, 'Idle', 'Ben', 'M', NULL)");
        db().exec("INSERT INTO MEET (MEET, MNAME, START, OUT_DOOR, MTYPE) VALUES "
                  "(1, 'Opener', '2025-05-03', 'O', ''), (2, 'County', '2025-06-07', 'O', ''), "
                  "(3, 'Relays', '2025-07-05', 'O', ''), (4, 'Late', '2025-08-02', 'O', ''), "
                  "(5, 'Dome', '2026-02-07', 'I', ''), (6, 'Windy', '2026-05-02', 'O', ''), "
                  "(7, 'State', '2026-06-06', 'O', ''), (8, 'Goals - Outdoors', '1950-01-01', 'O', 'G')");
        hundred(1, 1250);
        // A hand time of 12.4 is shown as "12.4h" but plotted as 12.64, after adding the 0.24 s
        // correction.
        hand = hundred(2, 1240);  // 12.4h: 12.64 as an automatic time
        db().exec("UPDATE RESULT SET TIMING = 'H' WHERE RESULT = ?", hand);
        tie = hundred(3, 1250);
        addResult({.score = 0, .nt = special::Disqualified, .meet = 4});
        hundred(5, 1280);
        windy = hundred(6, 1210);
        // A wind of +2.5 makes this mark wind-aided, so it cannot set a best.
        db().exec("UPDATE RESULT SET WIND = '+2.5' WHERE RESULT = ?", windy);
        // A wind of +2.0 is within the legal limit, so this 12.40 counts.
        db().exec("UPDATE RESULT SET WIND = '+2.0' WHERE RESULT = ?", hundred(7, 1240));
        // A result of kind "G" at the goals meet becomes the series' goal line.
        addResult({.kind = "G", .score = 1220, .meet = 8});
        // A 100 in yards (unit E) belongs to a different event and stays out of the metric 100 m
        // series.
        addResult({.unit = "E", .score = 1100, .meet = 7});  // 100 yards: another event

        addResult({.event = 11, .distance = 0, .score = -520, .meet = 1});
        // 17-02 is 206 in, which is 523.24 cm, so it plots as 5.232 m.
        addResult({.event = 11, .distance = 0, .unit = "E", .score = -20600, .meet = 2});  // 17-02 = 5.232 m
    }

    std::int64_t hundred(std::int64_t meet, Mark score) { return addResult({.score = score, .meet = meet}); }

    // Loads the series for athlete 1. A failed load is recorded and replaced by an empty series.
    PerformanceSeries series(const EventIdentity& identity, const SeriesChoices& choices = {}) {
        auto loaded = LoadPerformanceSeries(db(), 1, identity, choices);
        EXPECT_TRUE(loaded);
        return loaded.value_or(PerformanceSeries{});
    }

    std::int64_t hand = 0, tie = 0, windy = 0;
};

// Tie at the Relays meet matches the 12.50 best without beating it. The hand time (12.64) sets
// nothing. The indoor 12.80 starts a new season, so it is a season best. The windy 12.10 does not
// count and leaves the best at 12.50. The legal 12.40 then sets both a new personal best and the
// outdoor 2026 season best.
TEST_F(PerformanceSeriesTest, TheSeriesMarksPersonalAndSeasonBests) {
    const auto s = series({.event = 1, .distance = 100});
    EXPECT_EQ(s.athleteName, "Rowe, Ada");
    EXPECT_TRUE(s.smallerIsBetter());
    struct Expected {
        std::string meet, text;
        double value;
        std::optional<double> best;
        bool newBest, tiesBest, seasonBest;
    };
    const std::vector<Expected> expected{
        {"Opener", "12.50", 12.50, 12.50, true, false, true},
        {"County", "12.4h", 12.64, 12.50, false, false, false},
        {"Relays", "12.50", 12.50, 12.50, false, true, false},
        {"Dome", "12.80", 12.80, 12.50, false, false, true},
        {"Windy", "12.10", 12.10, 12.50, false, false, false},
        {"State", "12.40", 12.40, 12.40, true, false, true},
    };
    ASSERT_EQ(s.performances.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& p = s.performances[i];
        const auto& e = expected[i];
        EXPECT_EQ(p.meetName, e.meet);
        EXPECT_EQ(p.text, e.text) << e.meet;
        EXPECT_DOUBLE_EQ(p.value, e.value) << e.meet;
        EXPECT_EQ(p.personalBest, e.best) << e.meet;
        EXPECT_EQ(p.newPersonalBest, e.newBest) << e.meet;
        EXPECT_EQ(p.tiesPersonalBest, e.tiesBest) << e.meet;
        EXPECT_EQ(p.seasonBest, e.seasonBest) << e.meet;
    }
    EXPECT_TRUE(s.performances[4].windAided);
    EXPECT_FALSE(s.performances[4].counts);
    EXPECT_FALSE(s.performances[5].windAided);  // +2.0 is legal
    EXPECT_EQ(s.performances[3].season, (Season{2026, true}));
    EXPECT_EQ(seasonName(s.performances[3].season), "Indoor 2026");

    ASSERT_EQ(s.goals.size(), 1u);
    EXPECT_EQ(s.goals[0].label, "Goal (outdoors)");
    EXPECT_EQ(s.goals[0].text, "12.20");
    EXPECT_DOUBLE_EQ(s.goals[0].value, 12.20);
    EXPECT_TRUE(s.standards.empty());
}

// An English identity still gathers both units. The metric 5.20 comes first, and then 5.232 from
// the English mark sets a new best.
TEST_F(PerformanceSeriesTest, FieldMarksOfBothUnitsArePlottedInMetres) {
    const auto s = series({.event = 11, .distance = 0, .unit = "E"});
    EXPECT_FALSE(s.smallerIsBetter());
    ASSERT_EQ(s.performances.size(), 2u);
    EXPECT_DOUBLE_EQ(s.performances[0].value, 5.20);
    EXPECT_EQ(s.performances[1].text, "17-02.00");
    EXPECT_DOUBLE_EQ(s.performances[1].value, 5.232);
    EXPECT_TRUE(s.performances[1].newPersonalBest);
    EXPECT_EQ(s.performances[1].personalBest, 5.232);
}

// The athlete's events include the 100 yards as its own entry, while the long jump appears once as
// metric. Names sort by last name, so athlete 2 comes first once it has a mark. A missing athlete
// makes the load fail.
TEST_F(PerformanceSeriesTest, TheAthletesEventsAndTheStandardLine) {
    const std::vector<EventIdentity> events{{1, 100, "E", ""}, {1, 100, "M", ""}, {11, 0, "M", ""}};
    EXPECT_EQ(athleteEvents(db(), 1), events);
    EXPECT_EQ(events[1].name(), "100m Dash");
    EXPECT_TRUE(athleteEvents(db(), 2).empty());
    addResult({.athlete = 2, .unit = "E", .score = 1150});
    EXPECT_EQ(athletesWithMarks(db()), (std::vector<NamedAthlete>{{2, "Idle, Ben"}, {1, "Rowe, Ada"}}));
    EXPECT_EQ(athletesWithMarks(db(), events[1]), (std::vector<NamedAthlete>{{1, "Rowe, Ada"}}));
    EXPECT_FALSE(LoadPerformanceSeries(db(), 99, events[1]));

    ASSERT_TRUE(CreateStandardFile(db(), {"ST", "State", "A", true}));
    ASSERT_TRUE(AddStandardRow(db(), "ST", {.loAge = 0, .hiAge = 14, .score = 1300, .distance = 100, .event = 1, .sex = "F"}));
    ASSERT_TRUE(AddStandardRow(db(), "ST", {.loAge = 15, .hiAge = 99, .score = 1230, .distance = 100, .event = 1, .sex = "F"}));
    // Age is taken at the age-up date. This puts the athlete in the 15–99 row, so the standard
    // shown is 12.30 rather than 13.00.
    options().ageupToCurrent = true;
    options().sysAgeUp = day(2026, 12, 1);  // the athlete is 18
    const auto s = series(events[1], {.standardFile = "ST"});
    ASSERT_EQ(s.standards.size(), 1u);
    EXPECT_EQ(s.standards[0].label, "ST");
    EXPECT_EQ(s.standards[0].text, "12.30");
    EXPECT_DOUBLE_EQ(s.standards[0].value, 12.30);
    EXPECT_TRUE(series(events[1], {.standards = false, .standardFile = "ST"}).standards.empty());
}

// A relay leg (kind "N", event 19) appears in the series only when `relayLegs` is set. Even when
// shown, it neither counts nor sets a personal best.
TEST_F(PerformanceSeriesTest, RelayLegsArePlottedOnlyWhenAskedAndNeverSetABest) {
    addResult({.kind = "N", .event = 19, .score = 1150, .meet = 6});
    EXPECT_EQ(series({.event = 1, .distance = 100}).performances.size(), 6u);
    const auto s = series({.event = 1, .distance = 100}, {.relayLegs = true});
    ASSERT_EQ(s.performances.size(), 7u);
    const auto leg = std::find_if(s.performances.begin(), s.performances.end(), [](const auto& p) { return p.relayLeg; });
    ASSERT_NE(leg, s.performances.end());
    EXPECT_FALSE(leg->counts);
    EXPECT_FALSE(leg->newPersonalBest);
}

// With no start date the season year is the calendar year. With a start date, a date before the
// start's month and day falls in the previous year's season, and a date on or after it falls in
// its own year.
TEST(PerformanceSeasons, TheSeasonYearStartsOnTheAgeUpDate) {
    struct Case {
        Date date;
        std::optional<Date> start;
        int year;
    };
    for (const auto& c : {Case{day(2027, 3, 15), std::nullopt, 2027}, Case{day(2027, 3, 15), day(2020, 9, 1), 2026},
                          Case{day(2027, 9, 1), day(2020, 9, 1), 2027}, Case{day(2027, 12, 31), day(2020, 1, 1), 2027}})
        EXPECT_EQ(seasonOf(c.date, false, c.start).year, c.year) << toIsoText(c.date);
}

}  // namespace
}  // namespace sk
