/*
 * Builds a report database and JSON templates, composes reports with composeReport, and checks the
 * pages, bands and exported CSV and HTML that come back. In SetUp, the ReportLayout fixture
 * creates the Reports folder and the database. addTeams fills ROSTER, writeTemplate saves a
 * template, and compose or composeError run it with one shared metrics object, keeping
 * sortApplied_ from the last run. Each test follows that order: rows, then template, then compose,
 * then inspection of bands through bandsOf. The tests cover page breaks inside groups, request
 * overrides, two-column flow, label sheets, exports, a shipped template, template errors and
 * failed writes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/paths.h"
#include "core/db/database.h"
#include "core/reports/compose_report.h"
#include "core/reports/report_output.h"
#include "support/temp_home.h"

namespace sk::reports {
namespace {

// A roster of teams of uneven sizes in a report database, and templates written to the program
// home's Reports folder.
class ReportLayout : public ::testing::Test {
protected:
    // The Reports folder must exist before any template is written into it. The single RPTWINSK
    // row supplies the Title, header1 and TeamLine that the HTML test later expects as its title,
    // org line and subtitle.
    void SetUp() override {
        paths::ensureFolder(paths::programHome() / "Reports");
        db_ = Database::create(home_ / "reports.db");
        db_.exec("CREATE TABLE ROSTER (TEAM TEXT, NAME TEXT, AGE INTEGER, NOTE TEXT)");
        db_.exec("CREATE TABLE RPTWINSK (Title TEXT, header1 TEXT, header2 TEXT, TeamLine TEXT)");
        db_.exec("INSERT INTO RPTWINSK VALUES ('Team Roster', 'Northside Striders', '', 'All Teams')");
    }

    // Team t is named by letter, so sizes {3, 2} give Team A with Athletes 1003, 1002 and 1001,
    // and Team B with 1002 and 1001. Rows are inserted in descending order, so any ascending order
    // seen later comes from sorting. Four-digit numbers keep string order equal to numeric order.
    // Ages are 10 + n % 9, so n = 1 gives 11 and n = 9 gives 10. Only n = 1 gets the note with a
    // comma, quotes and angle brackets used by the escaping checks.
    void addTeams(const std::vector<int>& sizes) {
        db_.exec("BEGIN");
        for (std::size_t t = 0; t < sizes.size(); ++t)
            for (int n = sizes[t]; n > 0; --n)
                db_.exec("INSERT INTO ROSTER VALUES (?, ?, ?, ?)", "Team " + std::string(1, static_cast<char>('A' + t)),
                         "Athlete " + std::to_string(1000 + n), 10 + n % 9, n == 1 ? "a, \"quoted\" <note>" : "");
        db_.exec("COMMIT");
    }

    void writeTemplate(const std::string& name, const std::string& json) {
        test::writeFile(paths::programHome() / "Reports" / name, json);
    }

    // On a compose error this fails the test but still returns an empty ReportDocument, so the
    // caller's assertions report the failure instead of reading a missing value. Each call
    // overwrites sortApplied_.
    ReportDocument compose(ReportRequest request) {
        const auto result = composeReport(db_, request, metrics_);
        EXPECT_TRUE(result.error.empty()) << result.error;
        EXPECT_TRUE(result.document.has_value());
        sortApplied_ = result.sortApplied;
        return result.document.value_or(ReportDocument{});
    }

    // Passes only the template name and returns the message for exact comparison.
    std::string composeError(const std::string& templateName) {
        const auto result = composeReport(db_, {templateName}, metrics_);
        EXPECT_FALSE(result.document.has_value());
        return result.error;
    }

    test::TempHome home_;
    Database db_;
    // Shared by every compose and by the label test, which re-measures placed text with it.
    EstimatedMetrics metrics_;
    bool sortApplied_ = true;
};

// The team and byage formulas have a value and a separate label, so groups order by the value and
// headers print the label, for example 'Team: Team A'. younger negates the age.
constexpr const char* kRoster = R"json({
  "title": "Roster",
  "table": "ROSTER",
  "formulas": {
    "team": {"value": "{TEAM}", "label": "'Team: ' & {TEAM}"},
    "byage": {"value": "{AGE}", "label": "'Age ' & {AGE}"},
    "name": "{NAME}",
    "younger": "0 - {AGE}"
  },
  "groups": [{"key": "{@team}",
              "header": {"height": 20, "fields": [{"value": "group()", "bold": true, "size": 11}]},
              "footer": {"height": 14, "fields": [{"value": "count() & ' athletes'"}]}}],
  "sort": ["{@name}"],
  "detail": {"height": 12, "fields": [
    {"x": 0, "width": 200, "value": "{NAME}", "heading": "Name"},
    {"x": 210, "width": 40, "value": "{AGE}", "heading": "Age", "align": "right"},
    {"x": 260, "width": 200, "value": "{NOTE}", "heading": "Note"}]},
  "summary": {"height": 14, "fields": [{"value": "'Total: ' & count()"}]}
})json";

// Page order is kept. The pointers refer into doc and are only valid while it lives.
std::vector<const PrintedBand*> bandsOf(const ReportDocument& doc, BandKind kind) {
    std::vector<const PrintedBand*> out;
    for (const auto& page : doc.pages)
        for (const auto& band : page.bands)
            if (band.kind == kind) out.push_back(&band);
    return out;
}

TEST_F(ReportLayout, PagesKeepGroupHeadersWithTheirRowsAndRepeatThemWhenContinued) {
    // Eleven uneven teams totalling 182 rows make groups of 1 to 60 rows fall on page breaks at
    // different points.
    const std::vector<int> sizes{7, 13, 1, 29, 3, 41, 2, 17, 5, 60, 4};
    addTeams(sizes);
    writeTemplate("TFRoster.rpt", kRoster);
    // The request's case differs from the written TFRoster.rpt, so template lookup is expected to
    // ignore case.
    const auto doc = compose({"tfroster.RPT"});
    ASSERT_GT(doc.pages.size(), 3u);

    const double bottom = doc.size.height - 36;
    int continued = 0;
    std::string lastHeader;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        const auto& page = doc.pages[p];
        const auto pageText = "Page " + std::to_string(p + 1) + " of " + std::to_string(doc.pages.size());
        // Every page must carry its own 'Page p of N' text, with N the final page count.
        EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(), [&](const PlacedText& t) { return t.text == pageText; }));
        // The 0.01 allowance absorbs floating-point rounding at the bottom limit.
        for (const auto& text : page.texts) EXPECT_LE(text.y + text.height, bottom + 0.01) << text.text;
        // A page that begins inside a group begins with that group's header, marked continued.
        if (p > 0 && doc.pages[p - 1].bands.back().kind == BandKind::Detail) {
            ASSERT_FALSE(page.bands.empty());
            EXPECT_TRUE(page.bands[0].repeated);
        }
        for (std::size_t b = 0; b < page.bands.size(); ++b) {
            const auto& band = page.bands[b];
            if (band.kind != BandKind::GroupHeader) continue;
            // A group header may never end a page; a detail band must follow it on the same page.
            ASSERT_LT(b + 1, page.bands.size()) << "a group header ends page " << p + 1;
            EXPECT_EQ(page.bands[b + 1].kind, BandKind::Detail);
            // A repeated header may only open a page, and it prints the latest real header plus '
            // (continued)'. That is why lastHeader is updated only by headers that are not
            // repeats.
            if (band.repeated) {
                ++continued;
                EXPECT_EQ(b, 0u);
                EXPECT_EQ(band.texts[0], lastHeader + " (continued)");
            } else {
                lastHeader = band.texts[0];
            }
        }
    }
    // This proves at least one group was split; otherwise the continuation checks would pass with
    // nothing to check.
    EXPECT_GT(continued, 0);

    // Every row once, grouped by team and sorted by name within it; footers count the group.
    const auto details = bandsOf(doc, BandKind::Detail);
    // The sizes sum to 7+13+1+29+3+41+2+17+5+60+4 = 182, so no row is lost or printed twice across
    // the repeats.
    ASSERT_EQ(details.size(), 182u);
    for (std::size_t i = 1; i < details.size(); ++i) {
        // Rows hold the ROSTER columns in table order, so index 0 is TEAM and index 1 is NAME.
        // Each neighbouring pair must be ordered by team, then strictly by name.
        const auto& a = doc.rows[static_cast<std::size_t>(details[i - 1]->row)];
        const auto& b = doc.rows[static_cast<std::size_t>(details[i]->row)];
        EXPECT_TRUE(a[0] < b[0] || (a[0] == b[0] && a[1] < b[1])) << a[1] << " / " << b[1];
    }
    const auto footers = bandsOf(doc, BandKind::GroupFooter);
    ASSERT_EQ(footers.size(), sizes.size());
    // Groups run from Team A to Team K, so the fourth footer belongs to Team D, with sizes[3] =
    // 29.
    EXPECT_EQ(footers[3]->texts[0], "29 athletes");
    EXPECT_EQ(bandsOf(doc, BandKind::Summary).at(0)->texts[0], "Total: 182");
}

TEST_F(ReportLayout, RequestSetsGroupAndSortFormulasByName) {
    addTeams({3, 2});
    writeTemplate("TFRoster.rpt", kRoster);

    // After the template name come two group slots and a sort slot. Grouping by {@byage} over ages
    // 13, 12, 11 and 12, 11 gives three groups, with headers from the label in ascending value
    // order: Age 11 to Age 13.
    auto byAge = compose({"TFRoster.rpt", "{@byage}", "", "{@younger}"});
    EXPECT_TRUE(sortApplied_);
    auto headers = bandsOf(byAge, BandKind::GroupHeader);
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0]->texts[0], "Age 11");
    EXPECT_EQ(headers[2]->texts[0], "Age 13");

    // An unknown formula name leaves the template's team grouping in place, so there are two
    // headers, and sortApplied_ reports that the request was not applied.
    auto kept = compose({"TFRoster.rpt", "{@nope}", "{@name}", ""});
    EXPECT_FALSE(sortApplied_);
    headers = bandsOf(kept, BandKind::GroupHeader);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0]->texts[0], "Team: Team A");
}

TEST_F(ReportLayout, RowsFlowDownTwoColumnsInOrder) {
    addTeams({150});
    writeTemplate("TFTwo.rpt", R"json({"table": "ROSTER", "columns": 2, "columnGap": 20, "sort": ["{NAME}"],
        "detail": {"height": 12, "fields": [{"value": "{NAME}", "heading": "Name"}]}})json");
    const auto doc = compose({"TFTwo.rpt"});
    // 150 rows of height 12 fill both columns of the first page and part of the second.
    ASSERT_EQ(doc.pages.size(), 2u);
    // (612 - 72 - 20) / 2 = 260, so text in the second column is expected at x = 36 + 260 + 20 =
    // 316.
    const double columnWidth = (612 - 72 - 20) / 2.0;
    std::vector<std::string> names;
    double lastX = 0;
    int columnsSeen = 0;
    for (const auto& page : doc.pages)
        for (const auto& text : page.texts) {
            // rfind at position 0 is a prefix test. It keeps only detail names and skips headings
            // and page numbers.
            if (text.text.rfind("Athlete ", 0) != 0) continue;
            if (text.x != lastX) ++columnsSeen, lastX = text.x;
            EXPECT_TRUE(text.x == 36 || text.x == 36 + columnWidth + 20) << text.x;
            names.push_back(text.text);
        }
    // Each change of x counts one column: the first and second on page 1, then the first again on
    // page 2, giving 3. Rows placed across the columns would change x on every row.
    EXPECT_EQ(columnsSeen, 3);
    ASSERT_EQ(names.size(), 150u);
    // Names taken in placement order must already be sorted, which shows rows fill down one column
    // before the next.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST_F(ReportLayout, LabelsFillSheetsWholeOnTheChosenPaper) {
    addTeams({31});
    // Letter gives explicit margins and pitch, while A4 omits left, top and columnPitch. For A4
    // the test expects 0, 0 and a pitch equal to the label width. The second field is built too
    // long for a label.
    writeTemplate("TFLab.rpt", R"json({"table": "ROSTER", "sort": ["{NAME}"],
        "labels": {"Letter": {"rows": 10, "columns": 3, "left": 13.5, "top": 36, "width": 189, "height": 72, "columnPitch": 198},
                   "A4": {"rows": 10, "columns": 3, "width": 198.4, "height": 84.2}},
        "detail": {"height": 72, "fields": [{"x": 8, "y": 8, "value": "{NAME}"},
                                            {"x": 8, "y": 20, "value": "{TEAM} & ' ' & {NOTE} & ' with a long tail that cannot fit'"}]}})json");
    for (const Paper paper : {Paper::Letter, Paper::A4}) {
        // The fifth slot of the request picks the paper, and with it the matching labels entry.
        const auto doc = compose({"TFLab.rpt", "", "", "", paper});
        // 10 rows by 3 columns hold 30 labels per sheet, so 31 rows give one full sheet and one
        // label on the second.
        ASSERT_EQ(doc.pages.size(), 2u);
        EXPECT_EQ(doc.pages[0].bands.size(), 30u);
        EXPECT_EQ(doc.pages[1].bands.size(), 1u);
        const double left = paper == Paper::A4 ? 0 : 13.5, top = paper == Paper::A4 ? 0 : 36;
        const double width = paper == Paper::A4 ? 198.4 : 189, height = paper == Paper::A4 ? 84.2 : 72;
        const double pitch = paper == Paper::A4 ? 198.4 : 198;
        for (const auto& page : doc.pages)
            for (const auto& text : page.texts) {
                // Each text lies inside one label's cell.
                const int column = static_cast<int>((text.x - left) / pitch);
                const int row = static_cast<int>((text.y - top) / height);
                // Truncation finds the cell holding the text's left and top. For example, on
                // Letter x = 219.5 gives column (219.5 - 13.5) / 198 = 1 and cell x 13.5 + 198 =
                // 211.5.
                const double cellX = left + column * pitch, cellY = top + row * height;
                EXPECT_GE(text.x, cellX);
                EXPECT_LE(text.x + text.width, cellX + width + 0.01);
                EXPECT_LE(text.y + text.height, cellY + height + 0.01);
                // Each string must fit its reported width when re-measured with the same metrics,
                // so the overlong field is expected to come out cut to fit.
                EXPECT_LE(metrics_.width(text.text, text.font), text.width + 0.01) << text.text;
            }
    }
}

TEST_F(ReportLayout, CsvAndHtmlCarryThePrintedRowsInPrintOrder) {
    addTeams({2, 1});
    writeTemplate("TFRoster.rpt", kRoster);
    const auto doc = compose({"TFRoster.rpt"});
    // Team A prints 1001 before 1002 because of the name sort. Lines end in CRLF, and the header
    // lists every table column, including TEAM, which no detail field prints. The note is quoted,
    // with each inner quote doubled.
    EXPECT_EQ(csvText(doc),
              "TEAM,NAME,AGE,NOTE\r\n"
              "Team A,Athlete 1001,11,\"a, \"\"quoted\"\" <note>\"\r\n"
              "Team A,Athlete 1002,12,\r\n"
              "Team B,Athlete 1001,11,\"a, \"\"quoted\"\" <note>\"\r\n");
    // The title, org line and subtitle come from the RPTWINSK row, not the template's own title.
    // The note's quotes and angle brackets must appear as entities.
    const std::string html = htmlText(doc);
    for (const char* part : {"<meta charset=\"utf-8\">", "<title>Team Roster</title>", "<p class=\"org\">Northside Striders</p>",
                             "<h1>Team Roster</h1>", "<p>All Teams</p>", "<h2>Team: Team A</h2>",
                             "<thead><tr><th>Name</th><th>Age</th><th>Note</th></tr></thead>",
                             "<tr><td>Athlete 1001</td><td>11</td><td>a, &quot;quoted&quot; &lt;note&gt;</td></tr>",
                             "<p class=\"total\">2 athletes</p>", "<p class=\"total\">Total: 3</p>"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
}

TEST_F(ReportLayout, ShippedCodesTemplateGroupsByTypeName) {
    // Desc is quoted because DESC is an SQL keyword. Code, an INTEGER PRIMARY KEY, is assigned on
    // insert.
    db_.exec("CREATE TABLE CODE (Abbr TEXT, \"Desc\" TEXT, Code INTEGER PRIMARY KEY, Type INTEGER)");
    db_.exec("INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('VAR', 'Varsity', 0), ('JV', 'Junior Varsity', 0), "
             "('SR', 'Senior', 2), ('INV', 'Invitational', 3), ('X', 'Other', 9)");
    // No template of this name is written to the home, so it has to come from the templates
    // shipped with the program.
    const auto doc = compose({"tfcodes.rpt"});
    std::vector<std::string> printed;
    for (const auto* band : bandsOf(doc, BandKind::GroupHeader)) printed.push_back(band->texts[0]);
    for (const auto* band : bandsOf(doc, BandKind::Detail)) printed.push_back(band->texts[0] + " " + band->texts[1]);
    // Type 0 prints as Group, 2 as School Year and 3 as Meet Type, while 9 has no name and prints
    // as 'Type 9'. Within type 0, JV comes before VAR.
    EXPECT_EQ(printed, (std::vector<std::string>{"Group", "School Year", "Meet Type", "Type 9", "JV Junior Varsity",
                                                 "VAR Varsity", "SR Senior", "INV Invitational", "X Other"}));
}

TEST_F(ReportLayout, TemplateProblemsNameTheFileAndThePlace) {
    addTeams({1});
    const std::string shipped = (paths::sharedData() / "reports" / "TFNone.rpt").string();
    // A template found neither in the home nor among the shipped files is reported under its
    // shipped path.
    EXPECT_EQ(composeError("TFNone.rpt"), "Report File: " + shipped + " not found.");

    const auto file = (paths::programHome() / "Reports" / "TFBad.rpt").string();
    struct Case {
        const char* json;
        std::string expected;
    };
    const Case cases[] = {
        {"{\"table\": \"ROSTER\",\n  \"detail\": {\"height\": 12,}\n}",
         "Error in report template " + file + ", line 2, column 27: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"{\"table\": \"ROSTER\",\n \"detail\": {\"height\": 12, \"fields\": [{\"value\": \"{NAME} & {NAMES}\"}]}}",
         "Error in report template " + file + ", line 2, column 58: no column named NAMES"},
        {"{\"table\": \"ROSTER\", \"detial\": {}}", "Error in report template " + file + ", line 1, column 21: unknown member \"detial\""},
        {"{\"table\": \"ROSTER\"}", "Error in report template " + file + ", /: \"detail\" is missing"},
        {"{\"table\": \"ROSTER\", \"formulas\": {\"a\": \"{@b}\", \"b\": \"{@a}\"}, \"detail\": {\"height\": 1}}",
         "Error in report template " + file + ", line 1, column 34: formula a refers to itself"},
        {"{\"table\": \"NOSUCH\", \"detail\": {\"height\": 1}}", "The report database has no table NOSUCH (" + file + ")"},
    };
    for (const auto& c : cases) {
        writeTemplate("TFBad.rpt", c.json);
        EXPECT_EQ(composeError("TFBad.rpt"), c.expected) << c.json;
    }
}

TEST_F(ReportLayout, AnOutputThatCannotBeWrittenLeavesNoFile) {
    addTeams({2});
    writeTemplate("TFRoster.rpt", kRoster);
    const auto doc = compose({"TFRoster.rpt"});

    const auto missingFolder = home_ / "no" / "such" / "roster.csv";
    // Writing into a folder that does not exist must fail with 'File Processing Error. ' and the
    // path, and must not create the folder.
    const auto error = writeCsv(doc, missingFolder);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->rfind("File Processing Error. " + missingFolder.string(), 0), 0u) << *error;
    EXPECT_FALSE(std::filesystem::exists(missingFolder.parent_path()));

    const auto folderTarget = home_ / "out";
    std::filesystem::create_directory(folderTarget);
    // A target that is an existing directory is also refused.
    EXPECT_TRUE(writeHtml(doc, folderTarget).has_value());

    const auto target = home_ / "out" / "roster.html";
    test::writeFile(target, "old");
    // Overwriting an existing file succeeds and replaces its whole content. The folder then holds
    // exactly one entry, so no side file is left behind.
    EXPECT_FALSE(writeHtml(doc, target).has_value());
    EXPECT_EQ(test::readFile(target), htmlText(doc));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home_ / "out"), {}), 1);
}

}  // namespace
}  // namespace sk::reports
