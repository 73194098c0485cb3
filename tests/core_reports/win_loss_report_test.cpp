/*
 * Tests the win-loss report preparation, which copies the meets that qualify from the team
 * database into the report database and fills a header table there. The fixture's meet helper adds
 * a meet and then sets its men's, women's and combined places, teams entered, kind and type. run
 * prepares the report with the fixture's options, and copied reads back what reached the report's
 * MEET table.
 */
#include <gtest/gtest.h>

#include "core/reports/win_loss_report.h"
#include "meet_reports_fixture.h"

namespace sk {
namespace {

using reports::WinLossChoice;

class WinLossReport : public test::MeetReportsTest {
protected:
    // Kind defaults to "T" and type to empty, so a call that gives only places and teams makes a
    // kind "T" meet with no type.
    void meet(const std::string& name, const std::string& start, int men, int women, int combined, int teams,
              const std::string& kind = "T", const std::string& type = {}) {
        const auto key = addMeet(name, start);
        teamDb().exec("UPDATE MEET SET MEET_PLACE_MEN = ?, MEET_PLACE_WOMEN = ?, MEET_PLACE = ?, TEAMS_IN = ?, "
                      "MEET_KIND = ?, MTYPE = ? WHERE MEET = ?",
                      men, women, combined, teams, kind, type, key);
    }
    // "name place kind type" of each copied row, in table order.
    std::vector<std::string> copied() {
        return column(reportDb(), "SELECT MNAME || ' ' || MEET_PLACE || ' ' || MEET_KIND || ' ' || MTYPE FROM MEET "
                                  "ORDER BY rowid");
    }
    std::optional<reports::RunChoice> run(const WinLossChoice& choice) {
        return reports::PrepareWinLossReport(teamDb(), reportDb(), choice, options());
    }
};

TEST_F(WinLossReport, ListsOnlyMeetsWithThePlaceOfTheChosenSexAndTeams) {
    teamDb().exec("INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('INV', 'Invitational', 3)");
    meet("Opener", "2026-03-07", 2, 0, 3, 8, "T", "INV");
    meet("No Teams", "2026-03-14", 1, 1, 1, 0);
    meet("Road Ten", "2026-03-21", 0, 4, 0, 6, "R", "XYZ");
    meet("Hills", "2026-03-28", 3, 2, 5, 9, "C");

    // A meet is left out when its place for the chosen sex is 0 or it had no teams, with the
    // combined place used when no sex is chosen. So No Teams never appears, and Road Ten appears
    // only for women. A type with a CODE row shows its description (INV becomes Invitational), and
    // any other type shows as written (XYZ).
    const std::pair<WinLossChoice, std::vector<std::string>> cases[] = {
        {{.sex = WinLossChoice::Sex::Men}, {"Opener 2 T&F Invitational", "Hills 3 CC "}},
        {{.sex = WinLossChoice::Sex::Women}, {"Road Ten 4 RR XYZ", "Hills 2 CC "}},
        {{.order = WinLossChoice::Order::DateDescending}, {"Hills 5 CC ", "Opener 3 T&F Invitational"}},
        {{.meetKind = "C", .order = WinLossChoice::Order::Name}, {"Hills 5 CC "}},
    };
    for (const auto& [choice, rows] : cases) {
        ASSERT_TRUE(run(choice));
        EXPECT_EQ(copied(), rows);
    }
    // After four runs the header table holds a single line, and it names the order of the last
    // choice.
    EXPECT_EQ(column(reportDb(), "SELECT TeamLine FROM RPTWINSK"),
              std::vector<std::string>{" (by Name)"});
}

TEST_F(WinLossReport, TemplateCountsWinsAndLossesAndTheSeason) {
    meet("Opener", "2026-03-07", 0, 0, 3, 8);
    meet("Duals", "2026-03-14", 0, 0, 1, 2);
    // The last two columns are derived as teams minus place and place minus one. Opener gives
    // 8-3=5 and 3-1=2, Duals gives 2-1=1 and 0, and the season line sums them to 6 and 2. With no
    // order chosen, meets print by ascending date.
    const std::vector<std::string> expected{"7-Mar-2026 | Opener |  | T&F | 3 | 8 | 5 | 2",
                                            "14-Mar-2026 | Duals |  | T&F | 1 | 2 | 1 | 0", "Season: 2 meets | 6 | 2"};
    EXPECT_EQ(printed(run({})), expected);
}

TEST_F(WinLossReport, NoMeetsIsTold) {
    meet("No Teams", "2026-03-14", 1, 1, 1, 0);
    test::ScriptedUi ui;
    // The only meet had no teams, so nothing qualifies and the run gives no result.
    EXPECT_FALSE(run({}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"No Meets for current selection criteria."});
}

}  // namespace
}  // namespace sk
