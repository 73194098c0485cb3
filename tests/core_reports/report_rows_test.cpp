/*
 * Checks the row helpers that reports build on: age-group lookup, age at a meet, printed and
 * converted marks, meet dates, and relay legs. The first two tests call the helpers directly. The
 * third uses the ReportsTest fixture: it fills the Team database, reads meets and legs back from
 * it, and writes the legs into the report database's RMEETR scratch table.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/reports/report_age_groups.h"
#include "core/reports/report_marks.h"
#include "core/reports/report_meets.h"
#include "core/reports/report_relay_legs.h"
#include "core/reports/scratch_table.h"
#include "reports_fixture.h"

namespace sk {
namespace {

using namespace std::chrono;
using test::ReportsTest;

constexpr Date kToday = 2026y / December / 13d;

TEST(ReportRowAgeGroups, FirstGroupHoldingTheAgeElseOpen) {
    // Groups are tried in list order and the first that holds the age wins, so ages 11 to 14 never
    // reach the overlapping 11-14 group. Expected codes join the bounds, with 11 and 12 giving
    // 1112. Age 0 is expected as Open even though the first range starts at 0.
    const reports::ReportAgeGroups groups({{0, 10, true}, {11, 12, true}, {13, 14, true}, {11, 14, true}});
    const std::pair<int, reports::RowAgeGroup> cases[] = {
        {9, {10, "10 and Under"}}, {11, {1112, "11 - 12"}}, {14, {1314, "13 - 14"}},
        {15, {99, "Open"}},         {0, {99, "Open"}},
    };
    for (const auto& [age, group] : cases) EXPECT_EQ(groups.of(age), group) << age;
    // An event's age group prints without spaces around the dash, unlike a row's '11 - 12'.
    EXPECT_EQ(reports::eventAgeGroup(1112, AgeGrouping::AgeGroups).text, "11-12");
    // Born one day short of sixteen years before the meet date, the athlete is still 15. With no
    // birth date, the stored age of 40 is used.
    EXPECT_EQ(reports::ageAtMeet(2010y / June / 2d, 40, 2026y / June / 1d), 15);
    EXPECT_EQ(reports::ageAtMeet(std::nullopt, 40, 2026y / June / 1d), 40);
}

TEST(ReportRowMarks, PrintedAndConvertedTexts) {
    reports::RowMark hand{.mark = 1120, .timing = "H", .event = 1, .distance = 100};
    // Hand timing adds an h. The conversion adds 24 hundredths, so 1120 + 24 = 1144 prints as
    // 11.44.
    EXPECT_EQ(reports::markText(hand), "11.20h");
    EXPECT_EQ(reports::convertedMarkText(hand, {24, 14, 0}), "11.44");
    // A negative mark is a distance, so -525 prints as 5.25m, and a field event has no distance
    // text.
    reports::RowMark jump{.mark = -525, .event = 13};
    EXPECT_EQ(reports::markText(jump), "5.25m");
    EXPECT_FALSE(reports::convertedMarkText(jump, {24, 14, 0}).empty());
    // A disqualified mark prints DQ whatever its value and has no converted text.
    reports::RowMark dq{.mark = 1200, .special = special::Disqualified, .event = 1, .distance = 100};
    EXPECT_EQ(reports::markText(dq), "DQ");
    EXPECT_EQ(reports::convertedMarkText(dq, {24, 14, 0}), "");
    EXPECT_EQ(reports::distanceText(hand), "100m");
    EXPECT_EQ(reports::distanceText(jump), "");
}

TEST_F(ReportsTest, MeetsCountAgesOnTheirAgeUpDateAndRelayLegsKeepTheirPlaces) {
    auto& db = teamDb();
    db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WH', 'Westside')");
    db.exec("INSERT INTO MEET (MEET, MNAME, START, \"END\", AGEUP, OUT_DOOR) VALUES "
            "(1, 'County', '2026-05-18', '2026-05-19', '2026-01-01', 'I'), (2, 'Relays', '2026-04-18', NULL, NULL, 'O')");
    db.exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Initial, Sex, Birth, ID_NO) VALUES "
            "(1, 1, 'Okafor', 'Ada', 'B', 'F', '2010-03-01', 'ID1'), (2, 1, 'Lind', 'Eva', '', 'F', NULL, 'ID2')");
    db.exec("UPDATE ATHLETE SET Age = 17 WHERE Athlete = 2");
    db.exec("INSERT INTO RELAY (RELAY, MEET, TEAM, LETTER, SEX, \"ATH(1)\", \"ATH(2)\", \"ATH(3)\", \"ATH(4)\") "
            "VALUES (5, 1, 1, 'A', 'F', 1, 0, 2, 77)");

    // County counts ages on its AGEUP date. Relays has no AGEUP, so it counts on its START date.
    // An unknown meet number gives an entry with an empty name.
    reports::ReportMeets meets(db, options().ageUp(), kToday);
    const auto& county = meets.get(1);
    EXPECT_EQ(county.name, "County");
    EXPECT_EQ(county.agesCountOn, 2026y / January / 1d);
    EXPECT_EQ(county.outDoor, "I");
    EXPECT_EQ(meets.get(2).agesCountOn, 2026y / April / 18d);
    EXPECT_EQ(meets.get(99).name, "");

    Options o = options();
    o.rptLastFirst = true;
    // Legs follow ATH(1) to ATH(4). A 0 stays an empty leg, and 77, which is absent from ATHLETE,
    // also becomes athlete 0. The first runner, born a little over fifteen years before the age-up
    // date, is 15.
    const auto legs = reports::loadRelayLegs(db, 5, county.agesCountOn, o);
    EXPECT_EQ(legs[0].name, "Okafor, Ada");
    EXPECT_EQ(legs[0].age, 15);
    EXPECT_EQ(legs[1].athlete, 0);
    EXPECT_EQ(legs[2].age, 17);  // no birth date: the stored age
    EXPECT_EQ(legs[3].athlete, 0);  // a runner no longer on file
    // Empty legs are left out of the joined names.
    EXPECT_EQ(reports::relayNamesText(legs), "Okafor, Ada, Lind, Eva");

    reports::ScratchTable relays(reportDb(), "RMEETR", {});
    // The table is cleared first so only this row is read. The empty second leg must be stored as
    // null, not as an empty string.
    relays.clear();
    reports::setRelayLegColumns(relays, legs);
    relays.add();
    EXPECT_EQ(column(reportDb(), "SELECT ANAME1 || '|' || AAGE1 || '|' || ABIRTH1 || '|' || AID_NO1 || '|' || "
                                 "COALESCE(ANAME2, 'null') || '|' || ANAME3 FROM RMEETR"),
              std::vector<std::string>{"Okafor, Ada|15|2010-03-01|ID1|null|Lind, Eva"});
}

}  // namespace
}  // namespace sk
