// The file report lists what an interchange file holds without touching the Team database; the
// entry import's exceptions print through their own report.

#include <fstream>
#include <sstream>

#include "core/app/session.h"
#include "core/interchange/import_zip.h"
#include "core/interchange/vn3_export.h"
#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_file_report.h"
#include "core/app/options.h"
#include "core/reports/report_output.h"
#include "core/reports/scratch_table.h"
#include "core/reports/text_metrics.h"
#include "core_exports/export_fixture.h"

namespace sk::test {
namespace {
namespace fs = std::filesystem;

// Adds to the export fixture one helper that turns a report run into CSV text, so the tests can
// search the printed rows for expected fragments.
class FileReport : public ExportTest {
protected:
    // Runs the chosen report on the session's report database with estimated text metrics, writes
    // it to report.csv under home and reads the whole file back. A report that yields no document
    // fails the test, naming the template, and gives an empty string. Every call writes over the
    // same report.csv.
    std::string csvOf(const reports::RunChoice& choice) {
        const reports::EstimatedMetrics metrics;
        const auto document = reports::RunReport(session().reportDb(), choice, metrics);
        EXPECT_TRUE(document) << choice.templateName;
        if (!document) return {};
        const fs::path out = home / "report.csv";
        // The test expects writeCsv to return a false value when the write succeeds.
        EXPECT_FALSE(reports::writeCsv(*document, out));
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FileReport, ListsTheResultsAndRelaysOfAFileWithoutChangingTheDatabase) {
    const auto zip = ExportResults(db(), meet, {}, folder);
    ASSERT_TRUE(zip);
    const auto file = interchangeFileToImport(*zip);
    ASSERT_TRUE(file);
    const auto checked = VN3FileCheck(*file, vn3::ImportKind::Results);
    ASSERT_TRUE(checked);
    // The RESULT count taken before any report is compared again after both reports, showing that
    // reporting reads only the file.
    const auto results = db().scalarInt("SELECT COUNT(*) FROM RESULT");

    const auto byEvent = VN3Report(session().reportDb(), *checked, FileReportLayout::IndividualByEvent);
    ASSERT_TRUE(byEvent);
    EXPECT_EQ(byEvent->title, "Export/Import File Report -  Exported Results");
    EXPECT_TRUE(ui.showed(" Report Successful "));
    const std::string individual = csvOf(*byEvent);
    // Athlete names appear as last and first in neighbouring CSV columns, and marks kept in
    // hundredths print with two decimals, such as 11.50.
    for (const char* expected : {"Runner1,Leg1", "O'Brien", "Hawk,Harry", "11.50", "12.90"})
        EXPECT_NE(individual.find(expected), std::string::npos) << expected << "\n" << individual;

    const auto relays = VN3Report(session().reportDb(), *checked, FileReportLayout::RelayByName);
    ASSERT_TRUE(relays);
    EXPECT_EQ(relays->title, "Export/Import File Report -  Relay Results");
    const std::string relayRows = csvOf(*relays);
    EXPECT_NE(relayRows.find("EAGL5"), std::string::npos) << relayRows;
    // Relay runners print as one text, the two names joined by a comma and a space.
    EXPECT_NE(relayRows.find("Runner8, Leg8"), std::string::npos) << relayRows;
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM RESULT"), results);

    // A roster holds no individual results.
    const auto roster = ExportAthletes(db(), {}, folder);
    ASSERT_TRUE(roster);
    const auto rosterFile = interchangeFileToImport(*roster);
    ASSERT_TRUE(rosterFile);
    // The roster file is also checked as a results file and passes the check, but it holds no
    // individual results, so the individual layout yields no report and shows a message instead.
    const auto rosterChecked = VN3FileCheck(*rosterFile, vn3::ImportKind::Results);
    ASSERT_TRUE(rosterChecked);
    EXPECT_FALSE(VN3Report(session().reportDb(), *rosterChecked, FileReportLayout::IndividualByName));
    EXPECT_TRUE(ui.showed("No Individual Results in this file."));
    const auto athletes = VN3Report(session().reportDb(), *rosterChecked, FileReportLayout::Athletes);
    ASSERT_TRUE(athletes);
    EXPECT_NE(csvOf(*athletes).find("Runner5,Leg5"), std::string::npos);
}

TEST_F(FileReport, EntryImportExceptionsPrintTheirRows) {
    // Fills the report's scratch table RPTENTIMP directly, with letter case taken from the
    // options, so the report prints rows without any import having run. Clearing it first leaves
    // the one added row as the only row to print.
    reports::ScratchTable rows(session().reportDb(), "RPTENTIMP", reports::ReportCase::fromOptions(options()));
    rows.clear();
    rows.set("REASON", "A").set("TEAMCODE", "HAWK").set("LN", "Hawk").set("FN", "Harry").add();
    const std::string text = csvOf(EntryImportExceptions(session().reportDb()));
    // Unset columns print empty: "A,,HAWK," is the reason, one empty column, then the team code.
    EXPECT_NE(text.find("A,,HAWK,"), std::string::npos) << text;
    EXPECT_NE(text.find("Hawk,Harry"), std::string::npos) << text;
}

}  // namespace
}  // namespace sk::test
