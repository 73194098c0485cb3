/*
 * Checks the combined-event scoring tables against published scores, and checks how marks are
 * converted before scoring. Each `kPublished` row is looked up with `scoringTableFor` and scored
 * with `markPoints` as a metric, automatic mark. The test also requires that together the rows
 * reach every table in `scoringTables()`. The other tests cover hand-time corrections, English
 * field marks, marks that score nothing, and disciplines that must find no table at all. Field
 * marks are stored negated, so -710 is 7.10 m.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/domain/combined_scoring.h"
#include "core/domain/event_codes.h"

namespace sk {
namespace {

// A published score: a mark typed as it is stored (hundredths of a second, centimetres) and the
// points the tables give it.
struct Published {
    const char* sex;
    int event;
    long distance;
    Mark mark;
    int points;
};

// Examples published with the tables and in scored competitions, at least one for every row. The
// women's 60 m hurdles comes from Nafissatou Thiam's world indoor pentathlon record (European
// Athletics Indoor Championships, Istanbul, 3 March 2023, as the meet's reports published it: 60 m
// hurdles 8.23 = 1077, high jump 1.92 = 1132, shot 15.54 = 897, long jump 6.59 = 1036, 800 m 2:13.60
// = 913, together 5055) and Adrianna Sulek's 8.21 in the same race, five points ahead (1082).
constexpr Published kPublished[] = {
    {"M", event::kDash, 100, 1000, 1096},  {"M", event::kDash, 100, 1080, 906},
    {"M", event::kDash, 60, 786, 601},     {"M", event::kDash, 60, 724, 799},
    {"M", event::kDash, 200, 2285, 800},   {"M", event::kDash, 400, 4950, 838},
    {"M", event::kRun, 1000, 14900, 1000}, {"M", event::kRun, 1500, 26100, 805},
    {"M", event::kHurdles, 60, 969, 601},  {"M", event::kHurdles, 60, 793, 999},
    {"M", event::kHurdles, 110, 1450, 911}, {"M", event::kHighJump, 0, -210, 896},
    {"M", event::kHighJump, 0, -205, 850}, {"M", event::kPoleVault, 0, -460, 790},
    {"M", event::kLongJump, 0, -710, 838}, {"M", event::kShotPut, 0, -1200, 606},
    {"M", event::kDiscus, 0, -3500, 564},  {"M", event::kJavelin, 0, -4000, 442},
    {"F", event::kHurdles, 100, 1300, 1124}, {"F", event::kHurdles, 100, 1456, 901},
    {"F", event::kDash, 200, 2380, 1000},  {"F", event::kRun, 800, 12763, 1000},
    {"F", event::kDash, 100, 1249, 860},   {"F", event::kDash, 400, 5719, 816},
    {"F", event::kRun, 1500, 31586, 725},  {"F", event::kHighJump, 0, -183, 1016},
    {"F", event::kPoleVault, 0, -310, 602}, {"F", event::kLongJump, 0, -580, 789},
    {"F", event::kShotPut, 0, -1394, 790}, {"F", event::kDiscus, 0, -4619, 776},
    {"F", event::kJavelin, 0, -4687, 800}, {"F", event::kHurdles, 60, 823, 1077},
    {"F", event::kHurdles, 60, 821, 1082}, {"F", event::kHighJump, 0, -192, 1132},
    {"F", event::kShotPut, 0, -1554, 897}, {"F", event::kLongJump, 0, -659, 1036},
    {"F", event::kRun, 800, 13360, 913},
};

// Looks up the table for a sex, event and distance, and records a failure when there is none. In
// that case it returns a static empty table, so the caller's loop keeps running instead of
// dereferencing null.
const ScoringTable& tableOf(std::string_view sex, int event, long distance) {
    const auto* table = scoringTableFor({.event = event, .distance = distance, .sex = std::string(sex)});
    EXPECT_NE(table, nullptr) << sex << " " << event << " " << distance;
    static const ScoringTable none{};
    return table ? *table : none;
}

// Every example is scored as metric ("M") and automatic ("A"). The set collapses rows that share a
// table, so its size equals the table count only if each table was reached by at least one
// example.
TEST(CombinedScoringTables, PublishedScoresForEveryRow) {
    std::set<const ScoringTable*> checked;
    for (const auto& p : kPublished) {
        const auto& table = tableOf(p.sex, p.event, p.distance);
        EXPECT_EQ(markPoints(table, p.mark, "M", "A"), p.points) << p.sex << " " << p.event << " " << p.distance;
        // Stores the table's address, so two rows for the same table count once.
        checked.insert(&table);
    }
    EXPECT_EQ(checked.size(), scoringTables().size());
}

// Each hand time must score the same as its automatic equivalent. For example, 10.80 hand plus
// 0.24 s gives 11.04 automatic, and 49.40 plus 0.14 gives 49.54. At 1500 m nothing is added.
TEST(CombinedScoringTables, HandTimesScoreAsTheirAutomaticEquivalent) {
    struct Case {
        long distance;
        Mark hand, automatic;
    };
    // 0.24 s up to 200 m, 0.14 s up to 400 m, nothing beyond.
    for (const auto& c : {Case{100, 1080, 1104}, Case{60, 700, 724}, Case{400, 4940, 4954}, Case{1500, 26100, 26100}}) {
        const auto& table = tableOf("M", event::kDash, c.distance);
        EXPECT_EQ(markPoints(table, c.hand, "M", "H"), markPoints(table, c.automatic, "M", "A")) << c.distance;
        // Where a correction applies, reading the same hand mark as automatic must score more,
        // because it is 0.24 or 0.14 s faster.
        if (c.hand != c.automatic) {
            EXPECT_GT(markPoints(table, c.hand, "M", "A"), markPoints(table, c.hand, "M", "H"));
        }
    }
    const auto& hurdles = tableOf("F", event::kHurdles, 100);
    // The 0.24 s correction also applies to the women's 100 m hurdles: 13.40 hand scores like
    // 13.64 automatic.
    EXPECT_EQ(markPoints(hurdles, 1340, "M", "H"), markPoints(hurdles, 1364, "M", "A"));
}

// English marks are stored as negated hundredths of an inch. 23-03.50 is 279.50 in, which is
// -27950. Times 2.54 that gives 709.93 cm, which is truncated to 709.
TEST(CombinedScoringTables, FeetAndInchesAreScoredInWholeCentimetresBelowTheMark) {
    // 23-03.50 is 709.93 cm: scored as 7.09 m.
    const auto& longJump = tableOf("M", event::kLongJump, 0);
    EXPECT_EQ(markPoints(longJump, -27950, "E", ""), markPoints(longJump, -709, "M", ""));
    // Shows the centimetres are cut down, not rounded up: the English mark scores below 7.10 m.
    EXPECT_LT(markPoints(longJump, -27950, "E", ""), markPoints(longJump, -710, "M", ""));
    // 45-00 is 13.716 m: scored as 13.71 m.
    const auto& shot = tableOf("F", event::kShotPut, 0);
    // 45-00 is 540.00 in, which is -54000. Times 2.54 that is 1371.6 cm, scored as 13.71 m.
    EXPECT_EQ(markPoints(shot, -54000, "E", ""), markPoints(shot, -1371, "M", ""));
}

TEST(CombinedScoringTables, MarksAtOrBelowTheBaseScoreNothing) {
    // A mark too slow, or too short for a field event, clamps to 0 points instead of going
    // negative.
    EXPECT_EQ(markPoints(tableOf("M", event::kDash, 100), 1800, "M", "A"), 0);
    EXPECT_EQ(markPoints(tableOf("M", event::kDash, 100), 2500, "M", "A"), 0);
    EXPECT_EQ(markPoints(tableOf("M", event::kHighJump, 0), -70, "M", ""), 0);
    EXPECT_EQ(markPoints(tableOf("F", event::kShotPut, 0), -120, "M", ""), 0);
    // A zero mark with no timing code also scores 0.
    EXPECT_EQ(markPoints(tableOf("M", event::kDash, 100), 0, "M", ""), 0);
}

// A discipline gets a table only when its event, distance, unit, implement note and age range all
// match one. A 400 m filed as a Run finds the 400 m table. Yards, a weight note, and most age
// ranges find none. The women's 18–19, men's 40–44 high jump and 20–99 ranges are still covered.
TEST(CombinedScoringTables, DisciplinesWithoutATableAreNotGuessed) {
    struct Case {
        ScoredDiscipline discipline;
        bool covered;
    };
    const Case cases[] = {
        {{.event = event::kRun, .distance = 400, .sex = "M"}, true},  // a 400 called a Run
        {{.event = event::kHurdles, .distance = 80, .sex = "F"}, false},
        {{.event = event::kHurdles, .distance = 100, .sex = "M"}, false},
        {{.event = event::kRun, .distance = 1000, .sex = "F"}, false},
        {{.event = event::kHammer, .sex = "M"}, false},
        {{.event = event::kWeightThrow, .sex = "M"}, false},
        {{.event = event::kDash, .distance = 100, .unit = "E", .sex = "M"}, false},  // 100 yards
        {{.event = event::kShotPut, .note = "5kg", .sex = "M"}, false},
        {{.event = event::kShotPut, .sex = "M", .lowAge = 17, .highAge = 18}, false},
        {{.event = event::kShotPut, .sex = "F", .lowAge = 18, .highAge = 19}, true},
        {{.event = event::kShotPut, .sex = "F", .lowAge = 15, .highAge = 16}, false},
        {{.event = event::kJavelin, .sex = "M", .lowAge = 40, .highAge = 44}, false},
        {{.event = event::kHighJump, .sex = "M", .lowAge = 40, .highAge = 44}, true},
        {{.event = event::kDiscus, .sex = "M", .lowAge = 20, .highAge = 99}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scoringTableFor(c.discipline) != nullptr, c.covered)
            << c.discipline.sex << " " << c.discipline.event << " " << c.discipline.distance << " "
            << c.discipline.note << " " << c.discipline.lowAge << "-" << c.discipline.highAge;
}

}  // namespace
}  // namespace sk
