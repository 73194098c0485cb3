/*
 * Tests the code that fills report tables. It covers text case rules, the team and meet header
 * lines, the RPTWINSK parameter row, and column-size cutting in ScratchTable. It also covers the
 * athlete fill into RATHINFO with its filters and name formats, and the splits fill into RSPLITS.
 * Source rows go into the team database and results are read back from the report database. kToday
 * sets the date on which athletes' ages are taken.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/reports/athlete_reports.h"
#include "core/reports/report_case.h"
#include "core/reports/report_parameters.h"
#include "core/reports/report_splits.h"
#include "core/reports/scratch_table.h"
#include "core/util/text_case.h"
#include "reports_fixture.h"

namespace sk {
namespace {

using namespace std::chrono;
using reports::AthleteReportFilter;
using reports::ReportCase;
using test::ReportsTest;

// Ages are taken on this date; Ruiz, born 2010-03-02, is 16 on it.
constexpr Date kToday = 2026y / December / 13d;

TEST(ReportTextCase, UpperProperOrAsTyped) {
    // Each case gives the flags (upper case, proper case), the text as typed and the text
    // expected; when both flags are set, upper case wins.
    const std::tuple<ReportCase, std::string, std::string> cases[] = {
        {{true, false}, "müller-o'neil smith", "MÜLLER-O'NEIL SMITH"},
        {{true, true}, "élodie d'arcy", "ÉLODIE D'ARCY"},  // upper case wins
        {{false, true}, "mÜLLER-o'NEIL smith 2nd", "Müller-O'neil Smith 2nd"},
        {{false, false}, "McDonald", "McDonald"},
        {{true, false}, std::string("bad \xff byte"), std::string("BAD \xff BYTE")},
    };
    for (const auto& [textCase, typed, printed] : cases) EXPECT_EQ(textCase.apply(typed), printed) << typed;
    // The flag is padded to seven characters: Y with upper case set, N with proper case only.
    EXPECT_EQ((ReportCase{true, false}.sortByFlag()), "Y      ");
    EXPECT_EQ((ReportCase{false, true}.sortByFlag()), "N      ");
}

TEST(ReportSelectionLines, TeamLineAndMeetLine) {
    reports::SelectionLine all;
    EXPECT_EQ(reports::GetTeamLine(all), "All Teams");
    // The empty third field is left out of the line, and each other value gets its label.
    reports::SelectionLine chosen{"Westside Harriers", "G", "", "FR", "JV", true};
    EXPECT_EQ(reports::GetTeamLine(chosen), "Westside Harriers Group: G School Year: FR Age Division: JV");
    // Without the age-division flag the label reads "Division".
    chosen.ageDivision = false;
    EXPECT_EQ(reports::GetTeamLine(chosen), "Westside Harriers Group: G School Year: FR Division: JV");

    const Date may18 = 2024y / May / 18d, may19 = 2024y / May / 19d, jan1 = 2024y / January / 1d;
    // One date when the meet starts and ends on the same day; an age-up date adds a bracketed
    // part.
    EXPECT_EQ(reports::MeetLine("County Champs", may18, may18, std::nullopt), "County Champs 18-May-24");
    EXPECT_EQ(reports::MeetLine("County Champs", may18, may19, jan1),
              "County Champs 18-May-24 to 19-May-24 [Ageup: 01-Jan-24]");
}

TEST_F(ReportsTest, ParameterRowFollowsTheOptions) {
    Options o = options();
    o.line1 = "Westside Track Club";
    o.line2 = "Season 2026";
    o.rptUcase = true;
    const std::pair<int, std::pair<std::string, std::string>> wordings[] = {
        {1, {"WOMEN", "MEN"}}, {2, {"GIRLS", "BOYS"}}, {3, {"FEMALE", "MALE"}}, {0, {"WOMEN", "MEN"}}};
    for (const auto& [favSex, words] : wordings) {
        o.favSex = favSex;
        reports::SetReportParameters(reportDb(), {"Codes Report", ReportCase::fromOptions(o).sortByFlag(), "All teams",
                                                  "", "misc", "As of today"},
                                     o);
        auto st = reportDb().query("SELECT count(*), GirlSex, BoySex, Title, header1, header2, SortBy, MiscLine, "
                                   "OpenEvent, rev_date FROM RPTWINSK");
        ASSERT_TRUE(st.step());
        // Checked on every pass: the table still holds one row after each call, so a call replaces
        // the earlier row.
        EXPECT_EQ(st.integer(0), 1);
        EXPECT_EQ(std::pair(st.text(1), st.text(2)), words) << favSex;
        // Upper case reaches the title, both headers and the misc line; the sort flag is stored as
        // passed.
        EXPECT_EQ(st.text(3), "CODES REPORT");
        EXPECT_EQ(st.text(4), "WESTSIDE TRACK CLUB");
        EXPECT_EQ(st.text(5), "SEASON 2026");
        EXPECT_EQ(st.text(6), "Y      ");
        EXPECT_EQ(st.text(7), "MISC");
        EXPECT_EQ(st.text(8), "OPEN");
        // Compared with the fixture's today(), not kToday.
        EXPECT_EQ(st.date(9), today());
    }
}

TEST_F(ReportsTest, ScratchTextsAreCutToTheirColumns) {
    reports::ScratchTable table(reportDb(), "RPTWINSK", {});
    // Seven characters are cut to six and 100 to 88, Title's size in the catalogue.
    table.set("GirlSex", "Mujeres").set("Title", std::string(100, 'x')).add();
    EXPECT_EQ(column(reportDb(), "SELECT GirlSex || ':' || length(Title) FROM RPTWINSK"),
              std::vector<std::string>{"Mujere:88"});
    // An unknown column throws when it is set, before any row is added.
    EXPECT_THROW(table.set("NoSuchColumn", 1), std::out_of_range);
}

// Two teams; athletes with birth dates, codes and addresses.
class AthleteReportTest : public ReportsTest {
protected:
    AthleteReportTest() {
        Database& db = teamDb();
        db.exec("INSERT INTO TEAM (Team, TCode, TName, Region) VALUES (1, 'WHS', 'Westside High', 'NE'), "
                "(2, 'EHS', 'Eastside High', 'SE')");
        // Lind is inactive, and Berg (team 2) has no birth date.
        db.exec("INSERT INTO ATHLETE (Athlete, Team, \"Group\", SubGr, Last, First, Initial, Sex, Birth, Class, ID_NO, "
                "Inactive, Pref) VALUES "
                "(1, 1, 'G', 'S', 'Ruiz', 'Ana', 'M', 'F', '2010-03-02', 'FR', 'A1', 0, ''),"
                "(2, 1, 'B', '', 'Okafor', 'Chidi', '', 'M', '2008-12-20', 'JR', 'A2', 0, 'Chi'),"
                "(3, 1, 'G', '', 'Lind', 'Eva', '', 'F', '2009-12-13', 'SO', 'A3', 1, ''),"
                "(4, 2, 'G', '', 'Berg', 'Tom', 'K', 'M', NULL, 'SR', 'A4', 0, '')");
        // Berg's age is written directly because there is no birth date to derive it from.
        db.exec("UPDATE ATHLETE SET Age = 17 WHERE Athlete = 4");
        // Only Ruiz and Okafor have info rows; Okafor's has a city and ZIP but no state.
        db.exec("INSERT INTO ATHINFO (Athlete, Addr, City, State, ZIP, EMail, EmerContact, CusValue1, CusValue4) VALUES "
                "(1, '1 Elm St', 'Springfield', 'IL', '62701', 'ana@example.org', 'Rosa Ruiz', 'Size M', 'Bus 4'),"
                "(2, '', 'Shelbyville', '', '62565', '', '', '', '')");
        // Prompt slots 0 and 3 show up as CusPrompt1 and CusPrompt4.
        opts.cusPrompt[0] = "Shirt";
        opts.cusPrompt[3] = "Route";
    }

    // The loops below compare each call's rows alone, so a fill must leave only its own athletes
    // in RATHINFO. The returned count must match the rows written.
    std::vector<std::string> names(const AthleteReportFilter& filter) {
        const int count = reports::GetAthletesForReports(teamDb(), reportDb(), filter, opts, kToday);
        auto written = column(reportDb(), "SELECT NAME FROM RATHINFO ORDER BY rowid");
        EXPECT_EQ(count, static_cast<int>(written.size()));
        return written;
    }

    Options opts = options();
};

TEST_F(AthleteReportTest, FiltersChooseTheAthletes) {
    using Status = AthleteReportFilter::Status;
    AthleteReportFilter byTeam;
    byTeam.team = 1;
    AthleteReportFilter girlsGroup;
    girlsGroup.group = "G";
    girlsGroup.sex = "F";
    // Both statuses let inactive Lind in.
    girlsGroup.status = Status::Both;
    AthleteReportFilter inactive;
    inactive.status = Status::Inactive;
    AthleteReportFilter seventeen;  // on 13 Dec 2026 Lind turns 17 and Okafor is 17 until the 20th
    seventeen.lowAge = 17;
    seventeen.highAge = 17;
    seventeen.status = Status::Both;
    // Okafor and Lind were born in December, Ruiz in March, and Berg's birth is unknown.
    AthleteReportFilter december;
    december.birthMonth = 12;
    december.status = Status::Both;
    // Only Ruiz is a freshman in subgroup S.
    AthleteReportFilter classAndSubgroup;
    classAndSubgroup.schoolYear = "FR";
    classAndSubgroup.subGroup = "S";

    const std::pair<AthleteReportFilter, std::vector<std::string>> cases[] = {
        {{}, {"Tom Berg", "Chidi Okafor", "Ana Ruiz"}},  // active, by team code then name
        {byTeam, {"Chidi Okafor", "Ana Ruiz"}},
        {girlsGroup, {"Eva Lind", "Ana Ruiz"}},
        {inactive, {"Eva Lind"}},
        {seventeen, {"Eva Lind", "Chidi Okafor"}},  // Berg has an age but no birth date
        {december, {"Eva Lind", "Chidi Okafor"}},
        {classAndSubgroup, {"Ana Ruiz"}},
    };
    for (const auto& [filter, expected] : cases) EXPECT_EQ(names(filter), expected);
}

TEST_F(AthleteReportTest, RowsCarryAddressAgeAndPrompts) {
    AthleteReportFilter ana;
    ana.team = 1;
    ana.group = "G";
    // Lind is also in group G on team 1, but the default status keeps only active athletes.
    ASSERT_EQ(names(ana), std::vector<std::string>{"Ana Ruiz"});
    auto st = reportDb().query("SELECT TEAM, TNAME, LSC, GROUPCODES, AGE, BIRTH, CITYSTZIP, CUSPROMPT1, CUSVALUE1, "
                               "CusPrompt4, CusValue4, EMERCONTACT, INACTIVE FROM RATHINFO");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "WHS");
    EXPECT_EQ(st.text(1), "Westside High");
    // LSC is taken from the team's Region.
    EXPECT_EQ(st.text(2), "NE");
    // GROUPCODES joins group and subgroup with "/"; with no subgroup it is the group alone, as
    // Okafor's "B" below shows.
    EXPECT_EQ(st.text(3), "G/S");
    EXPECT_EQ(st.integer(4), 16);
    EXPECT_EQ(st.text(5), "2010-03-02");
    // City, state and ZIP are joined as "City, ST ZIP"; an empty state is dropped, as in
    // "Shelbyville, 62565".
    EXPECT_EQ(st.text(6), "Springfield, IL 62701");
    // The prompts come from the options and the values from ATHINFO.
    EXPECT_EQ(st.text(7), "Shirt");
    EXPECT_EQ(st.text(8), "Size M");
    EXPECT_EQ(st.text(9), "Route");
    EXPECT_EQ(st.text(10), "Bus 4");
    EXPECT_EQ(st.text(11), "Rosa Ruiz");
    EXPECT_EQ(st.integer(12), 0);

    AthleteReportFilter okafor;
    okafor.group = "B";
    names(okafor);
    EXPECT_EQ(column(reportDb(), "SELECT CITYSTZIP || '|' || GROUPCODES || '|' || AGE FROM RATHINFO"),
              std::vector<std::string>{"Shelbyville, 62565|B|17"});
    // Without a birth date the stored age stands.
    AthleteReportFilter berg;
    berg.team = 2;
    names(berg);
    EXPECT_EQ(column(reportDb(), "SELECT AGE FROM RATHINFO"), std::vector<std::string>{"17"});
}

TEST_F(AthleteReportTest, NamesFollowTheNameOptions) {
    struct Format {
        bool lastFirst, fiLast, firstLi, showMi, showPref;
        std::vector<std::string> names;
    };
    // Traces: the preferred name replaces the first name only when it is set (Chi, but Ana stays
    // Ana). The middle initial follows the first name only when the athlete has one (Ruiz's M).
    // The initial forms give "C. Okafor" and "Chi O.".
    const Format formats[] = {
        {false, false, false, false, false, {"Chidi Okafor", "Ana Ruiz"}},
        {false, false, false, true, true, {"Chi Okafor", "Ana M Ruiz"}},
        {true, false, false, true, false, {"Okafor, Chidi", "Ruiz, Ana M"}},
        {false, true, false, false, false, {"C. Okafor", "A. Ruiz"}},
        {false, false, true, false, true, {"Chi O.", "Ana R."}},
    };
    AthleteReportFilter team1;
    team1.team = 1;
    for (const auto& f : formats) {
        opts.rptLastFirst = f.lastFirst;
        opts.rptFILast = f.fiLast;
        opts.rptFirstLI = f.firstLi;
        opts.rptShowMI = f.showMi;
        opts.rptShowPref = f.showPref;
        // Each pass changes the options and fills the table again.
        EXPECT_EQ(names(team1), f.names);
    }
}

TEST_F(AthleteReportTest, UpperCaseReachesEveryText) {
    opts.rptUcase = true;
    AthleteReportFilter everyone;
    everyone.status = AthleteReportFilter::Status::Both;
    names(everyone);
    const auto& def = reports::reportTable("RATHINFO").def;
    // Counts the non-null text cells checked, so the final check proves the loop did real work.
    int texts = 0;
    for (const auto& field : def.fields) {
        if (field.type != FieldType::Text) continue;
        for (const auto& value : column(reportDb(), "SELECT " + quoteName(field.name) + " FROM RATHINFO")) {
            // Cells that read back as "null" are skipped.
            if (value == "null") continue;
            EXPECT_EQ(value, upperCasedUtf8(value)) << field.name;
            ++texts;
        }
    }
    EXPECT_GT(texts, 40);
    EXPECT_EQ(column(reportDb(), "SELECT NAME FROM RATHINFO WHERE ATHLETE = 1"), std::vector<std::string>{"ANA RUIZ"});
}

TEST_F(ReportsTest, SplitsAreCarriedUpToThirtyThree) {
    Database& db = teamDb();
    // Split 7 has 40 entries of 3000*i, plus 10 when i is odd: 3010, 6000, 9010 and so on.
    for (int i = 1; i <= 40; ++i)
        db.exec("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, ?, ?)", 7, i, 3000 * i + (i % 2) * 10);
    // Split 8's entries are inserted out of index order; both modes still print them in SplitIndex
    // order.
    db.exec("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (8, 2, 6200), (8, 1, 3100)");
    // Four report rows name splits 7, 8, 8 and 0; the fill returns 2, one per distinct split id
    // that has entries.
    reportDb().exec("INSERT INTO RMEETI (SPLIT) VALUES (7), (8), (8), (0)");

    // Cumulative prints each stored value (3010 as 30.10, 6000 as 1:00.00). Interval prints the
    // difference from the split before (6000 - 3010 = 2990 as 29.90).
    const std::pair<reports::SplitMode, std::vector<std::string>> modes[] = {
        {reports::SplitMode::Cumulative, {"30.10", "1:00.00", "1:30.10"}},
        {reports::SplitMode::Interval, {"30.10", "29.90", "30.10"}},
    };
    for (const auto& [mode, firstThree] : modes) {
        // Emptied before each mode so the second fill does not stack on the first.
        reports::emptyScratchTable(reportDb(), "RSPLITS");
        EXPECT_EQ(reports::AddSplitsToReport(db, reportDb(), "RMEETI", mode), 2);
        auto st = reportDb().query("SELECT \"F(0)\", \"F(1)\", \"F(2)\", \"F(32)\" FROM RSPLITS WHERE SPLITID = 7");
        ASSERT_TRUE(st.step());
        EXPECT_EQ((std::vector<std::string>{st.text(0), st.text(1), st.text(2)}), firstThree);
        EXPECT_FALSE(st.isNull(3));  // the 33rd split is there; there is no column for the 34th
        EXPECT_EQ(column(reportDb(), "SELECT \"F(0)\" || '/' || \"F(1)\" FROM RSPLITS WHERE SPLITID = 8"),
                  std::vector<std::string>{mode == reports::SplitMode::Interval ? "31.00/31.00" : "31.00/1:02.00"});
    }
    // The Interval mode runs last, so F(32) holds split 33's interval: 99010 - 96000 = 3010,
    // printed as 30.10.
    EXPECT_EQ(column(reportDb(), "SELECT \"F(32)\" FROM RSPLITS WHERE SPLITID = 7"),
              std::vector<std::string>{"30.10"});
}

}  // namespace
}  // namespace sk
