/*
 * Checks the Top Marks report: first the thinning, flag and title helpers on their own, then
 * PrepareTopMarksReport end to end on a small team. The TopMarksReportTest fixture inserts one
 * team and two meets, and its helpers add athletes, meet events and results. run re-ranks every
 * result before preparing the report. printed reads the RMEETI rows in the order they were
 * written. Later tests check the relay, record and standards tables, and the saving of custom
 * report selections.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/domain/ranking.h"
#include "core/domain/standard_files.h"
#include "core/reports/custom_reports.h"
#include "core/reports/top_marks_report.h"
#include "core/reports/top_marks_thinning.h"
#include "core/reports/top_marks_titles.h"
#include "reports_fixture.h"

namespace sk {
namespace {

using namespace std::chrono;
using reports::TopMarkRow;
using reports::TopMarksSelection;
using S = TopMarksSelection;

constexpr Date kToday = 2026y / December / 13d;

// Builds a 100 M individual mark. result = athlete * 1000 + convt keeps every row's result
// distinct; for example, athlete 2 with 1030 gives 2030.
TopMarkRow mark(std::int64_t athlete, std::int32_t convt, Date meetStart, std::string sex = "M") {
    TopMarkRow r;
    r.owner = athlete;
    r.event = 1;
    r.distance = 100;
    r.raceUnit = "M";
    r.convt = convt;
    r.meetStart = meetStart;
    r.sex = std::move(sex);
    r.result = athlete * 1000 + convt;
    return r;
}

std::vector<std::int32_t> marksOf(const std::vector<TopMarkRow>& rows) {
    std::vector<std::int32_t> out;
    for (const auto& r : rows) out.push_back(r.convt);
    return out;
}

TEST(TopMarksThinning, TiesOnTheLastPlaceAreKept) {
    const Date d = 2026y / May / 1d;
    std::vector<TopMarkRow> rows{mark(1, 1040, d), mark(2, 1030, d), mark(3, 1010, d), mark(4, 1030, d),
                                 mark(5, 1020, d)};
    // Keeping the best 3 of 1040, 1030, 1010, 1030 and 1020 keeps both 1030s, which tie for third,
    // and drops 1040. Survivors come back in ascending order.
    reports::RemoveExtraTimes(rows, 3, false, true);
    EXPECT_EQ(marksOf(rows), (std::vector<std::int32_t>{1010, 1020, 1030, 1030}));

    // Each sex is its own group when both are listed; one group when a sex was chosen.
    std::vector<TopMarkRow> mixed{mark(1, 1100, d, "F"), mark(2, 1200, d, "F"), mark(3, 1000, d), mark(4, 1050, d)};
    auto bySex = mixed;
    // Split by sex, the best of each stays: the women's 1100 and the men's 1000. As one group,
    // only 1000 survives.
    reports::RemoveExtraTimes(bySex, 1, false, true);
    EXPECT_EQ(marksOf(bySex), (std::vector<std::int32_t>{1100, 1000}));
    reports::RemoveExtraTimes(mixed, 1, false, false);
    EXPECT_EQ(marksOf(mixed), (std::vector<std::int32_t>{1000}));
}

TEST(TopMarksThinning, BestOnlyKeepsTheEarlierMeetOfEqualMarks) {
    std::vector<TopMarkRow> rows{mark(1, 1020, 2026y / June / 1d), mark(1, 1020, 2026y / May / 1d),
                                 mark(1, 1050, 2026y / April / 1d), mark(2, 1060, 2026y / April / 1d)};
    rows[0].meet = 10;  // meet A, later
    rows[1].meet = 20;  // meet B, earlier
    // Of athlete 1's two equal 1020s the earlier meet, 20, stays, and the worse 1050 goes, leaving
    // one row per athlete.
    reports::RemoveAllButOneForEachSwimmer(rows, false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].meet, 20);
    EXPECT_EQ(rows[1].owner, 2);

    // Per age group: one mark in each group the athlete was in.
    std::vector<TopMarkRow> grouped{mark(1, 1000, 2025y / May / 1d), mark(1, 990, 2026y / May / 1d),
                                    mark(1, 995, 2026y / June / 1d)};
    grouped[0].ageGroup = {1112, "11 - 12"};
    grouped[1].ageGroup = grouped[2].ageGroup = {1314, "13 - 14"};
    // The 11-12 group keeps its only mark, 1000. In 13-14, 990 beats 995.
    reports::RemoveAllButOneForEachSwimmerPerAgeGroup(grouped);
    EXPECT_EQ(marksOf(grouped), (std::vector<std::int32_t>{1000, 990}));
}

TEST(TopMarksTitles, FlagStringTemplateAndTitle) {
    S s;
    const std::tuple<int, bool, std::string> flags[] = {
        {0, false, "NSL999W   "}, {999, false, "NSL999W   "}, {10, true, "YSL010W   "}, {3, false, "NSL003W   "}};
    // topN 0 and 999 give the same string, and other values appear as three digits, with 10 as
    // 010. The upper flag turns the leading N into Y.
    for (const auto& [topN, upper, expected] : flags) {
        s.topN = topN;
        EXPECT_EQ(reports::topMarksFlags(s, upper, ""), expected) << topN;
    }
    s.kind = S::Kind::IncludingRelayLegs;
    s.headers = s.splits = true;
    s.ageSplit = S::AgeSplit::Division;
    EXPECT_EQ(reports::topMarksFlags(s, false, "XC Invitational"), "NTC003SCB ");

    const std::tuple<S::Order, int, bool, std::string> layouts[] = {
        {S::Order::ByEvent, 2, false, "TFITTEventTwoCol.rpt"},
        {S::Order::ByName, 3, false, "TFITTNameThreeCol.rpt"},
        {S::Order::ByEventAndDistance, 1, false, "TFITTStrokeDistance.rpt"},
        {S::Order::ByEvent, 1, true, "TFRTTEvent.rpt"},
        {S::Order::RecordMatch, 1, false, "TFRecordMatch.rpt"},
    };
    // Each order, column count and relay kind picks its own template file.
    for (const auto& [order, columns, relay, file] : layouts) {
        S layout;
        layout.order = order;
        layout.columns = columns;
        if (relay) layout.kind = S::Kind::Relay;
        EXPECT_EQ(reports::GetTTReportTitles(layout, "").templateName, file);
    }
    s.useSince = s.useUntil = true;
    s.since = 2026y / January / 5d;
    s.until = 2026y / June / 30d;
    s.wind = S::Wind::Legal;
    s.meet = 1;
    // Dates print as two-digit day, short month and two-digit year, legal wind adds 'Legal Wind
    // Only', and the meet name ends the title.
    const auto titles = reports::GetTTReportTitles(s, "County");
    EXPECT_EQ(titles.title, "Individual Top Marks Report - Including Relay Legs for County");
    EXPECT_EQ(titles.dateLine, "Marks since: 05-Jan-26  Times until: 30-Jun-26 Legal Wind Only");
}

// A team with a few athletes and meets; results are ranked as the program ranks them.
class TopMarksReportTest : public test::ReportsTest {
protected:
    // The Opener is a month before County, which gives the earlier-meet tests a fixed order.
    TopMarksReportTest() {
        teamDb().exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WH', 'Westside')");
        teamDb().exec("INSERT INTO MEET (MEET, MNAME, START, OUT_DOOR) VALUES (1, 'Opener', '2026-04-01', 'O'), "
                      "(2, 'County', '2026-05-01', 'O')");
    }
    // Every athlete is on team 1 with first name A and the same birth date. The new row id is
    // returned for use as a result owner.
    std::int64_t athlete(const std::string& last, const std::string& sex) {
        teamDb().exec("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth) VALUES (1, ?, 'A', ?, '2008-01-01')", last,
                      sex);
        return teamDb().lastInsertId();
    }
    std::int64_t meetEvent(std::int64_t meet, int event, std::int64_t distance, const std::string& sex,
                           const std::string& kind = "I") {
        // events_ numbers MTEV from 1 upwards for the fixture's lifetime. The kind defaults to
        // individual, 'I'.
        teamDb().exec("INSERT INTO MTEVENT (MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) "
                      "VALUES (?, ?, ?, ?, 'M', ?, 99, ?)",
                      meet, ++events_, event, distance, sex, kind);
        return teamDb().lastInsertId();
    }
    void result(std::int64_t owner, std::int64_t meet, std::int64_t meetEvent, std::int32_t score,
                const std::string& kind = "I", std::int64_t distance = 100, int event = 1) {
        // The score is also written as SORT_ID.
        teamDb().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, DISTANCE, EVENT, MTEVENT, SORT_ID, "
                      "MARK_YD, TIMING) VALUES (?, ?, ?, 1, ?, 'F', ?, ?, ?, ?, 'M', 'A')",
                      meet, owner, kind, score, distance, event, meetEvent, score);
    }
    std::optional<reports::RunChoice> run(const S& s, reports::TopMarksPath path = reports::TopMarksPath::Fastest) {
        // Re-ranking must succeed before each preparation, and every report is prepared for the
        // fixed kToday.
        EXPECT_TRUE(ReRankAll(teamDb(), false));
        return reports::PrepareTopMarksReport(teamDb(), reportDb(), s, options(), kToday, path);
    }
    std::vector<std::string> printed(const std::string& table = "RMEETI") {
        // The NAME column prints first and last name, and a score of 1280 prints as 12.80.
        return column(reportDb(), "SELECT NAME || ' ' || SCORE || ' ' || I_R FROM " + table + " ORDER BY rowid");
    }
    int events_ = 0;
};

TEST_F(TopMarksReportTest, SexOfTheEventAndKindsOfMarksDecideWhatIsListed) {
    const auto ann = athlete("Ann", "F"), bob = athlete("Bob", "M");
    const auto men = meetEvent(1, 1, 100, "M"), mixed = meetEvent(1, 1, 100, "X"), women = meetEvent(2, 1, 100, "F");
    const auto legs = meetEvent(2, 1, 100, "F", "N");
    result(ann, 1, men, 1250);    // a woman in a men's event: not listed
    result(ann, 1, mixed, 1300);  // a mixed event: listed
    result(ann, 2, women, 1280);
    result(ann, 2, legs, 1240, "N");
    result(bob, 1, men, 1150);
    test::ScriptedUi ui;
    S s;
    // Selecting women lists the mixed and women's marks, fastest first, but not the mark in the
    // men's event or the relay leg.
    s.sex = "F";
    ASSERT_TRUE(run(s));
    EXPECT_EQ(printed(), (std::vector<std::string>{"A Ann 12.80 I", "A Ann 13.00 I"}));
    // Including relay legs adds the 12.40 leg, kind N, ahead of the slower marks. Legs only lists
    // that leg alone.
    s.kind = S::Kind::IncludingRelayLegs;
    ASSERT_TRUE(run(s));
    EXPECT_EQ(printed(), (std::vector<std::string>{"A Ann 12.40 N", "A Ann 12.80 I", "A Ann 13.00 I"}));
    s.kind = S::Kind::RelayLegsOnly;
    ASSERT_TRUE(run(s));
    EXPECT_EQ(printed(), std::vector<std::string>{"A Ann 12.40 N"});
    EXPECT_EQ(column(reportDb(), "SELECT SortBy FROM RPTWINSK"), std::vector<std::string>{"NSM010W   "});
}

TEST_F(TopMarksReportTest, BestOnlyIsAskedAndTheEarlierMeetKept) {
    const auto bob = athlete("Bob", "M"), carl = athlete("Carl", "M");
    const auto opener = meetEvent(1, 1, 100, "M"), county = meetEvent(2, 1, 100, "M");
    result(bob, 2, county, 1120);
    result(bob, 1, opener, 1120);
    result(carl, 1, opener, 1130);
    result(carl, 2, county, 1180);
    S s;
    s.bestOnly = true;
    // Both loading paths must agree. The two equal 11.20 marks keep the earlier Opener, and the
    // other athlete's 11.30 at the Opener beats his 11.80.
    for (const auto path : {reports::TopMarksPath::Fastest, reports::TopMarksPath::LoadAll}) {
        test::ScriptedUi ui;
        ui.answer("Show only Best Mark for Each Athlete for each Event?", Answer::Yes);
        ASSERT_TRUE(run(s, path));
        EXPECT_EQ(column(reportDb(), "SELECT NAME || ' ' || SCORE || ' ' || MEET FROM RMEETI ORDER BY rowid"),
                  (std::vector<std::string>{"A Bob 11.20 Opener", "A Carl 11.30 Opener"}));
        // The scripted question must have been asked, so best-only prompts the user rather than
        // applying silently.
        EXPECT_TRUE(ui.scriptDone());
    }
    test::ScriptedUi ui;
    // Answering No lists all four marks.
    ui.answer("Show only Best Mark", Answer::No);
    ASSERT_TRUE(run(s));
    EXPECT_EQ(printed().size(), 4u);
}

TEST_F(TopMarksReportTest, NothingToReportAndMissingDates) {
    test::ScriptedUi ui;
    S s;
    // With no results the run returns nothing. Asking for a since date without setting one is
    // refused as well.
    EXPECT_FALSE(run(s));
    EXPECT_TRUE(ui.showed("No results to report."));
    s.useSince = true;
    EXPECT_FALSE(run(s));
    EXPECT_TRUE(ui.showed("Please select a Since Date."));

    // Marks, but none that matches a record: the record match has nothing to print.
    result(athlete("Bob", "M"), 1, meetEvent(1, 1, 100, "M"), 1100);
    S match;
    match.order = S::Order::RecordMatch;
    match.recordList = 1;
    // The record match needs records from list 1, and none exist. Note the message's different
    // capitals.
    EXPECT_FALSE(run(match));
    EXPECT_TRUE(ui.showed("No Results to Report."));
}

TEST_F(TopMarksReportTest, RelayRowsCarryTheirLegsAndRecordsAndStandardsTheirColumns) {
    const auto ann = athlete("Ann", "F"), eve = athlete("Eve", "F");
    teamDb().exec("INSERT INTO RELAY (RELAY, MEET, TEAM, LETTER, SEX, LO_HI, \"ATH(1)\", \"ATH(2)\") "
                  "VALUES (9, 2, 1, 'A', 'F', 99, ?, ?)",
                  ann, eve);
    const auto relay = meetEvent(2, 19, 400, "F", "R");
    // The owner here is relay 9, not an athlete; the event is 19 over 400.
    result(9, 2, relay, 4990, "R", 400, 19);
    teamDb().exec("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR, Flag) VALUES (1, 'Club', 'O', 'O', 'C')");
    teamDb().exec("INSERT INTO RECORDS (RECORD, LO_AGE, HI_AGE, RECTEXT, OUT_DOOR, SCORE, MARK_YM, TIMING, DISTANCE, "
                  "EVENT, SEX, I_R, EVENT_YM) VALUES (1, 0, 99, 'Old Team', 'O', 5000, 'M', 'A', 400, 19, 'F', 'R', 'M')");
    test::ScriptedUi ui;
    // A qualifying standard of 51.00 for the same relay event, which the 49.90 beats.
    ASSERT_TRUE(CreateStandardFile(teamDb(), {"QUAL", "Qualifying", "O", true}));
    ASSERT_TRUE(AddStandardRow(teamDb(), "QUAL", {0, 0, 99, 5100, 400, 19, "F", "R", "", "M", 0, ""}));
    S s;
    s.kind = S::Kind::Relay;
    s.recordList = 1;
    s.standards = "QUAL";
    ASSERT_TRUE(run(s));
    // The relay row carries the team name with its letter and the leg names. The standard met goes
    // in MISC, and 'Record' goes in IMPROV because 49.90 beats the old 50.00.
    EXPECT_EQ(column(reportDb(), "SELECT NAME || '|' || SCORE || '|' || ANAME1 || '|' || ANAME2 || '|' || MISC || '|' || "
                                 "IMPROV FROM RMEETR"),
              std::vector<std::string>{"Westside A|49.90|A Ann|A Eve|QUAL|Record"});
    // RPTRECS gets the old record's holder text, the new time and the relay's leg names.
    EXPECT_EQ(column(reportDb(), "SELECT RECTEXT || '|' || NEWTIME || '|' || NEWRELAYNAMES FROM RPTRECS"),
              std::vector<std::string>{"Old Team|49.90|A Ann, A Eve"});
}

TEST_F(TopMarksReportTest, SavedReportsKeepTheirChoices) {
    test::ScriptedUi ui;
    S s;
    s.kind = S::Kind::RelayLegsOnly;
    s.team = 1;
    s.group = "G";
    s.sex = "F";
    s.ageSplit = S::AgeSplit::Division;
    s.division = "JV";
    s.events = S::Events::One;
    s.event = 3;
    s.distance = 15;
    s.distanceMatch = S::DistanceMatch::AtLeast;
    s.useSince = s.useUntil = true;
    s.since = 2026y / January / 1d;
    s.until = 2026y / June / 30d;
    s.wind = S::Wind::Legal;
    s.topN = 25;
    s.bestOnly = s.splits = s.intervalSplits = s.chronological = s.points = s.goals = s.inactive = true;
    s.standards = "QUAL";
    s.recordList = 4;
    s.order = S::Order::ByName;
    s.columns = 2;
    // The selection sets almost every field, so the round trip below compares all of them.
    ASSERT_TRUE(reports::SaveCustomReport(teamDb(), "Distance", s));
    ASSERT_TRUE(reports::SaveCustomReport(teamDb(), "Sprints", S{}));
    s.topN = 30;
    ASSERT_TRUE(reports::SaveCustomReport(teamDb(), "Distance", s));  // replaces the first
    // Names are unique and listed in order, and Distance loads as its second save, with topN 30.
    EXPECT_EQ(reports::CustomReportNames(teamDb()), (std::vector<std::string>{"Distance", "Sprints"}));
    EXPECT_EQ(reports::LoadCustomReport(teamDb(), "Distance"), s);
    EXPECT_EQ(reports::LoadCustomReport(teamDb(), "Sprints"), S{});
    // An empty name is refused with a message, and a deleted report loads as nothing.
    EXPECT_FALSE(reports::SaveCustomReport(teamDb(), "", s));
    EXPECT_TRUE(ui.showed("Please enter a name for the custom report."));
    EXPECT_TRUE(reports::DeleteCustomReport(teamDb(), "Sprints"));
    EXPECT_FALSE(reports::LoadCustomReport(teamDb(), "Sprints"));
}

}  // namespace
}  // namespace sk
