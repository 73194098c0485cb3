/*
 * Checks the multi-event report, which writes each total result into RMEETI followed by the marks
 * of its own sub-events. The report can be limited to one meet or grouped by athlete name, and it
 * refuses with a message when there are no totals. The decathlon helper builds a total plus
 * sub-event results that point back to it through multiResult. Ordinary results are placed
 * alongside them to show they are left out.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/reports/combined_report.h"
#include "meet_reports_fixture.h"

namespace sk {
namespace {

using namespace std::chrono;
using reports::CombinedChoice;

// A fixed date is passed to every report run as today's date.
constexpr Date kToday = 2026y / December / 13d;

class CombinedReport : public test::MeetReportsTest {
protected:
    CombinedReport() { team = addTeam("WHS"); }

    // A decathlon total at `meet` with the given sub-event marks (100 m times).
    void decathlon(std::int64_t meet, std::int64_t athlete, std::int32_t points, std::vector<std::int32_t> subs) {
        // The total's meet event is event 23 at distance 0.
        const auto total = addMeetEvent(meet, 23, 0);
        // The total is stored negated and in hundredths, so 6000 points is written as -600000 and
        // reported back as 6000.
        const auto key = addResult({.meet = meet, .athlete = athlete, .team = team, .meetEvent = total, .event = 23,
                                    .distance = 0, .score = -points * 100});
        // A total's MultiResultID names its own row; the sub-event rows name it through
        // multiResult.
        teamDb().exec("UPDATE RESULT SET MultiResultID = RESULT WHERE RESULT = ?", key);
        int letter = 0;
        // Each sub-event is a 100 m meet event under the total, lettered "1", "2" and so on. Its
        // mark is in hundredths, so 1105 is reported as 11.05.
        for (const auto mark : subs)
            addResult({.meet = meet, .athlete = athlete, .team = team,
                       .meetEvent = addMeetEvent(meet, 1, 100, "M", "I", total, std::to_string(++letter)),
                       .score = mark, .multiResult = key});
    }

    std::vector<std::string> rows() {
        return column(reportDb(), "SELECT LAST || ' ' || EVENT || ' ' || SCORE FROM RMEETI ORDER BY SORTORDER");
    }

    std::optional<reports::RunChoice> run(const CombinedChoice& choice) {
        return reports::PrepareCombinedReport(teamDb(), reportDb(), choice, options(), kToday);
    }

    std::int64_t team = 0;
};

TEST_F(CombinedReport, TotalsFollowedByTheirOwnSubEvents) {
    const auto spring = addMeet("Spring Multis", "2026-04-10"), summer = addMeet("Summer Multis", "2026-06-10");
    const auto ana = addAthlete("Ruiz"), ben = addAthlete("Bell");
    decathlon(spring, ana, 6000, {1105, 1110});
    // A total with no sub-events still appears, on its own.
    decathlon(spring, ben, 6500, {});
    decathlon(summer, ana, 6200, {1090});
    // An ordinary 100 m is no part of the report.
    addResult({.meet = spring, .athlete = ben, .team = team, .meetEvent = addMeetEvent(spring, 1, 100), .score = 1080});

    // Limiting to the spring meet leaves out Ruiz's summer 6200.
    ASSERT_TRUE(run({.meet = spring}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Bell Decathlon 6500", "Ruiz Decathlon 6000", "Ruiz Dash 11.05",
                                                "Ruiz Dash 11.10"}));
    EXPECT_EQ(column(reportDb(), "SELECT Title FROM RPTWINSK"),
              std::vector<std::string>{"Multi-Event Report with Sub-Events "});

    // Grouped by name across both meets, each of Ruiz's totals is still followed by its own
    // sub-events: summer 6200 with 10.90, then spring 6000 with its two dashes.
    ASSERT_TRUE(run({.byName = true}));
    EXPECT_EQ(column(reportDb(), "SELECT LAST || ' ' || SCORE FROM RMEETI ORDER BY SORTORDER"),
              (std::vector<std::string>{"Bell 6500", "Ruiz 6200", "Ruiz 10.90", "Ruiz 6000", "Ruiz 11.05",
                                        "Ruiz 11.10"}));
}

TEST_F(CombinedReport, NoTotalsIsTold) {
    const auto meet = addMeet("Dual");
    addResult({.meet = meet, .athlete = addAthlete("Ruiz"), .team = team, .meetEvent = addMeetEvent(meet, 1, 100)});
    test::ScriptedUi ui;
    // With only an ordinary 100 m on file there is no total to report, so the run yields nothing
    // and the user is told.
    EXPECT_FALSE(run({}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"No Results to Report."});
}

}  // namespace
}  // namespace sk
