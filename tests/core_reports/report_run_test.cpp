/*
 * Checks how a run choice turns into a report request, and how RunReport and PrepareCodesReport
 * behave. ReportRunRules is a table test of reportRequest alone. ReportRunTest writes a two-group
 * template into the report folder along with two RATHINFO rows, lays reports out, and reads back
 * the level-2 headers. A ScriptedUi collects the messages each run shows, so tests check both the
 * output and what the user was told.
 */
#include <gtest/gtest.h>

#include "core/app/database_commands.h"
#include "core/app/paths.h"
#include "core/reports/list_reports.h"
#include "core/reports/report_database.h"
#include "core/reports/report_run.h"
#include "reports_fixture.h"

namespace sk {
namespace {

using reports::RunChoice;
using test::ReportsTest;

// sortKey defaults to none and both flags to false.
RunChoice choice(std::string templateName, std::string title, std::string sortKey = "", bool sortByName = false,
                 bool recordSort = false) {
    RunChoice c;
    c.templateName = std::move(templateName);
    c.title = std::move(title);
    c.sortKey = std::move(sortKey);
    c.sortByName = sortByName;
    c.recordSort = recordSort;
    return c;
}

TEST(ReportRunRules, ChoicesSetGroupsAndSort) {
    struct Case {
        RunChoice run;
        std::string group1, group2, recordSort;
    };
    // With no key and no name sort, both groups stay empty so the template keeps its own. In these
    // cases a Proof title with name sort puts {@event} first. Name, Points and HiPtName set the
    // second group, or both groups, and a record sort alone sets only recordSort.
    const Case cases[] = {
        {choice("T.rpt", "Top Marks"), "", "", ""},
        {choice("T.rpt", "Top Marks", "", true), "", "{@namesort}", ""},
        {choice("T.rpt", "Top Marks Proof", "", true), "{@event}", "{@convt}", ""},
        {choice("T.rpt", "Top Marks", "Name"), "", "{@alphaname}", ""},
        {choice("T.rpt", "Top Marks Proof", "Points", true), "{@event}", "{@pointtotal}", ""},
        {choice("T.rpt", "High Point Report", "HiPtName"), "{@alphaname}", "{@pointtotal}", ""},
        {choice("T.rpt", "Records", "", false, true), "", "", "{@mfsort}"},
    };
    for (const auto& c : cases) {
        const auto request = reports::reportRequest(c.run);
        EXPECT_EQ(request.templateName, "T.rpt");
        EXPECT_EQ(std::tie(request.group1, request.group2, request.recordSort),
                  std::tie(c.group1, c.group2, c.recordSort))
            << c.run.title << " / " << c.run.sortKey;
    }
}

// A roster template of the program home's own with two groups: team outside, a name inside.
constexpr std::string_view kTwoGroups = R"json({
  "table": "RATHINFO",
  "formulas": {
    "team": "{TEAM}",
    "namesort": {"value": "{NAME}", "label": "'by name ' & {NAME}"},
    "alphaname": {"value": "left({LAST}, 1)", "label": "'by letter ' & left({LAST}, 1)"}
  },
  "groups": [
    {"key": "{@team}", "header": {"height": 14, "fields": [{"value": "group()"}]}},
    {"key": "{@namesort}", "header": {"height": 14, "fields": [{"value": "group()"}]}}
  ],
  "detail": {"height": 12, "fields": [{"x": 0, "width": 200, "value": "{NAME}"}]}
})json";

class ReportRunTest : public ReportsTest {
protected:
    // Both athletes share one team and a last initial R, so grouping by first letter yields a
    // single header.
    ReportRunTest() {
        std::filesystem::create_directories(reports::reportFolder());
        test::writeFile(reports::reportFolder() / "TwoGroups.rpt", std::string(kTwoGroups));
        reportDb().exec("INSERT INTO RATHINFO (TEAM, NAME, LAST) VALUES ('WHS', 'Ana Ruiz', 'Ruiz'), "
                        "('WHS', 'Rob Reyes', 'Reyes')");
    }

    // The texts of the inner group headers as laid out.
    std::vector<std::string> innerHeaders(const RunChoice& choice) {
        // Returns an empty list when RunReport produces no document, after recording the failure.
        const reports::EstimatedMetrics metrics;
        const auto document = reports::RunReport(reportDb(), choice, metrics);
        EXPECT_TRUE(document);
        std::vector<std::string> headers;
        if (!document) return headers;
        for (const auto& page : document->pages)
            for (const auto& band : page.bands)
                if (band.kind == reports::BandKind::GroupHeader && band.level == 2) headers.push_back(band.texts.at(0));
        return headers;
    }
};

TEST_F(ReportRunTest, SortKeyNameRegroupsAndNoKeyKeepsTheTemplates) {
    test::ScriptedUi ui;
    // The template's own inner group gives one header per name. The Name key swaps in
    // {@alphaname}, giving one header for R. The request's case differs from TwoGroups.rpt.
    EXPECT_EQ(innerHeaders(choice("twogroups.RPT", "Roster")), (std::vector<std::string>{"by name Ana Ruiz", "by name Rob Reyes"}));
    EXPECT_EQ(innerHeaders(choice("twogroups.RPT", "Roster", "Name")), std::vector<std::string>{"by letter R"});
    EXPECT_TRUE(ui.messages().empty());

    // A formula the template lacks: told, and the report keeps the template's own grouping.
    EXPECT_EQ(innerHeaders(choice("twogroups.RPT", "Roster", "Points")),
              (std::vector<std::string>{"by name Ana Ruiz", "by name Rob Reyes"}));
    // Points asks for a formula the template lacks, so exactly one message is shown and the layout
    // above is kept.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error setting Report Sort."});
}

TEST_F(ReportRunTest, AMissingTemplateIsToldAndNothingIsLaidOut) {
    test::ScriptedUi ui;
    const reports::EstimatedMetrics metrics;
    // Only one message, the not-found one, is shown, and no document is returned.
    EXPECT_FALSE(reports::RunReport(reportDb(), choice("TFNoSuchReport.rpt", "Nothing"), metrics));
    const auto messages = ui.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("Report File: ")) << messages[0];
    EXPECT_TRUE(messages[0].ends_with("TFNoSuchReport.rpt not found.")) << messages[0];
}

TEST_F(ReportsTest, CodesReportFillsItsTableOrSaysThereAreNone) {
    test::ScriptedUi ui;
    Options o = options();
    o.rptUcase = true;
    // rptUcase upper-cases the title and the codes, and SortBy is expected padded with spaces.
    const auto choice = reports::PrepareCodesReport(teamDb(), reportDb(), o);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->templateName, "TFCodes.RPT");
    EXPECT_EQ(column(reportDb(), "SELECT Title || '|' || SortBy FROM RPTWINSK"),
              std::vector<std::string>{"CODES REPORT|Y      "});
    const auto codes = column(reportDb(), "SELECT Type || ':' || Abbr || ':' || \"Desc\" FROM CODE ORDER BY rowid");
    // The newly created Team database yields 13 codes, copied in rowid order.
    ASSERT_EQ(codes.size(), 13u);
    EXPECT_EQ(codes.front(), "0:B:BLUE");
    EXPECT_EQ(codes.back(), "4:V:VARSITY");
    EXPECT_TRUE(ui.messages().empty());

    teamDb().exec("DELETE FROM CODE");
    // With no codes there is no choice to run, and the user is told why.
    EXPECT_FALSE(reports::PrepareCodesReport(teamDb(), reportDb(), o));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"No codes to report"});
}

}  // namespace
}  // namespace sk
