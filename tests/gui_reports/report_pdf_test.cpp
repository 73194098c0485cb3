/*
 * Composes roster, label and contact reports from a generated roster database and writes them as
 * PDF. The PDFs are then read back with the poppler tools pdftotext and pdfinfo, and the tests
 * count words in the extracted text. They also check that a PDF that cannot be written leaves
 * nothing behind, and that text widths measured while composing fit their boxes and match the
 * widths Qt paints at several resolutions.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include <cstdlib>

#include "core/reports/report_output.h"
#include "render/report_fonts.h"
#include "render/report_painter.h"
#include "roster_fixture.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// What a poppler tool prints about `pdf` (`after` follows the file's name on the command line).
std::string popplerOutput(const std::string& tool, const std::filesystem::path& pdf, const std::string& after = {}) {
    // The tool's output goes to a file beside the PDF with ".out" added, and that file is then
    // read back.
    const auto output = pdf.string() + ".out";
    // The command runs through the shell, so the tool must be on the PATH; a non-zero exit fails
    // the test but the output is still read.
    const std::string command = tool + " '" + pdf.string() + "' " + after + " > '" + output + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return test::readFile(output);
}

// "-" makes pdftotext write to standard output, which the redirection catches; -layout keeps the
// columns on their lines.
std::string pdfText(const std::filesystem::path& pdf) { return popplerOutput("pdftotext -layout", pdf, "-"); }

int count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search restarts one character past each hit, so overlapping hits count: "aa" is found 3
    // times in "aaaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// With 40 + 55 + 12 = 107 athletes the roster fills three pages, and the title and header repeat
// on each page.
TEST(ReportPdf, RosterOfThreePagesReadsBackWithTitleTeamsPagesAndContinuedHeaders) {
    test::TempHome home;
    const std::vector<test::RosterTeam> teams{{"NSA", "North Striders", 40}, {"SSB", "South Sprinters", 55},
                                              {"WWR", "West Walkers", 12}};
    Database db = test::makeRosterDatabase(home / "reports.db", teams);
    render::QtTextMetrics metrics;
    const auto doc = test::composeOrFail(db, {"TFRoster.rpt"}, metrics);
    ASSERT_EQ(doc.pages.size(), 3u);

    const auto pdf = home / "roster.pdf";
    ASSERT_FALSE(render::writePdf(doc, pdf).has_value());
    const std::string text = pdfText(pdf);
    EXPECT_EQ(count(text, "Team Roster"), 3);
    EXPECT_EQ(count(text, "Northside Striders Athletics"), 3);
    for (const auto& team : teams) EXPECT_NE(text.find(team.name + " (" + team.code + ")"), std::string::npos) << team.name;
    for (const char* page : {"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}) EXPECT_EQ(count(text, page), 1) << page;
    // A team that runs onto a new page repeats its header marked "(continued)".
    EXPECT_GE(count(text, "(continued)"), 2);
    EXPECT_NE(text.find("Athletes: 55"), std::string::npos);
    EXPECT_NE(text.find("Total athletes: 107"), std::string::npos);
    // pdftotext ends every page with a form feed.
    EXPECT_EQ(count(text, "\f"), 3);  // one form feed per page

    // Each printed row once, in the order of the CSV.
    const std::string csv = reports::csvText(doc);
    // 107 athlete rows plus one more line give 108 line ends.
    EXPECT_EQ(count(csv, "\r\n"), 108);
    // The IDs are team code, dash, number, so each of the 40 NSA athletes appears once.
    EXPECT_EQ(count(text, "NSA-"), 40);
}

TEST(ReportPdf, LabelsAndContactsUseTheirPaper) {
    test::TempHome home;
    Database db = test::makeRosterDatabase(home / "reports.db", {{"NSA", "North Striders", 31}});
    render::QtTextMetrics metrics;
    // The same 31 labels take two pages on both papers, and pdfinfo reports the matching page size
    // in points.
    for (const auto paper : {reports::Paper::Letter, reports::Paper::A4}) {
        const auto labels = test::composeOrFail(db, {"tflabels.rpt", "", "", "", paper}, metrics);
        ASSERT_EQ(labels.pages.size(), 2u);
        const auto pdf = home / "labels.pdf";
        ASSERT_FALSE(render::writePdf(labels, pdf).has_value());
        const std::string text = pdfText(pdf);
        EXPECT_EQ(count(text, "Family Runner"), 31);
        EXPECT_EQ(count(text, "Springfield, IL 62701"), 31);
        const std::string info = popplerOutput("pdfinfo", pdf);
        const std::string expected = paper == reports::Paper::A4 ? "595 x 842 pts (A4)" : "612 x 792 pts (letter)";
        EXPECT_NE(info.find(expected), std::string::npos) << info;
    }
    const auto contacts = test::composeOrFail(db, {"TFContacts.rpt"}, metrics);
    // The contacts report is laid out wider than it is tall.
    EXPECT_GT(contacts.size.width, contacts.size.height);
    // Every fourth athlete has Asthma as a condition in the roster data.
    EXPECT_NE(reports::htmlText(contacts).find("<td>Condition: Asthma</td>"), std::string::npos);
}

TEST(ReportPdf, APdfThatCannotBeWrittenLeavesNoFile) {
    test::TempHome home;
    Database db = test::makeRosterDatabase(home / "reports.db", {{"NSA", "North Striders", 3}});
    render::QtTextMetrics metrics;
    const auto doc = test::composeOrFail(db, {"TFRoster.rpt"}, metrics);
    const auto missing = home / "nowhere" / "roster.pdf";
    const auto error = render::writePdf(doc, missing);
    ASSERT_TRUE(error.has_value());
    // rfind from position 0 only matches at the start, which makes this a prefix test on the error
    // text.
    EXPECT_EQ(error->rfind("File Processing Error. " + missing.string(), 0), 0u) << *error;
    // The missing folder must not be created by the failed write.
    EXPECT_FALSE(std::filesystem::exists(home / "nowhere"));

}

// The overlong name has to be cut with an ellipsis to fit, once for each of the 4 athletes.
TEST(ReportPdf, MeasuredTextsFitTheirBoxes) {
    test::TempHome home;
    Database db = test::makeRosterDatabase(home / "reports.db", {{"NSA", "North Striders", 4}});
    db.exec("UPDATE RATHINFO SET NAME = 'Wolfeschlegelsteinhausenbergerdorff-Featherstonehaugh, Maximiliana Q'");
    render::QtTextMetrics metrics;
    const auto doc = test::composeOrFail(db, {"TFRoster.rpt"}, metrics);
    int cut = 0;
    for (const auto& text : doc.pages[0].texts) {
        EXPECT_LE(metrics.width(text.text, text.font), text.width + 0.01) << text.text;
        if (text.text.find("\u2026") != std::string::npos) ++cut;
    }
    EXPECT_EQ(cut, 4);
    EXPECT_GT(metrics.width("WWW", {9, true, false}), metrics.width("iii", {9, true, false}));

    // The widths measured are the widths painted, on the preview, the PDF and a printer alike.
    const std::string sample = "Springfield Officials' affiliation, fifty-five athletes";
    for (const double dpi : {96.0, 720.0, 1200.0}) {
        QImage device(1, 1, QImage::Format_RGB32);
        // 96 dpi divided by 0.0254 is 3779.5 dots per metre, and adding 0.5 before truncation
        // rounds it to 3780.
        device.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
        device.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
        for (const reports::FontStyle font : {reports::FontStyle{9, false, false}, reports::FontStyle{14, true, false}}) {
            const double painted = QFontMetricsF(render::reportFont(font, dpi), &device).horizontalAdvance(QString::fromStdString(sample));
            // The painted and measured widths may differ by at most 0.5% of the painted width.
            EXPECT_NEAR(painted, metrics.width(sample, font), 0.005 * painted) << dpi;
        }
    }
}

}  // namespace
}  // namespace sk
