/*
 * Opens a ReportWindow on a two-team roster and works it like a person would: paging with buttons
 * and keys, zooming, and counting dark pixels to check that a page is really painted. It then
 * saves the report as CSV, HTML and PDF and compares each file with the composed document, and
 * checks the message shown when a save fails. The helpers find buttons and the page label by their
 * visible text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "core/reports/report_output.h"
#include "gui/reports/report_window.h"
#include "render/report_fonts.h"
#include "render/report_painter.h"
#include "roster_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// Returns the first button with exactly this text, or records a non-fatal failure and returns
// null.
QPushButton* buttonNamed(QWidget& window, const QString& text) {
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// The page label is found as the first label whose text starts with "Page "; an empty string means
// there is none.
QString pageLabel(QWidget& window) {
    for (auto* label : window.findChildren<QLabel*>())
        if (label->text().startsWith("Page ")) return label->text();
    return {};
}

class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With 40 + 55 athletes the roster runs onto at least two pages, which the paging steps
        // need.
        db_ = test::makeRosterDatabase(home_ / "reports.db", {{"NSA", "North Striders", 40}, {"SSB", "South Sprinters", 55}});
        doc_ = test::composeOrFail(db_, {"TFRoster.rpt"}, metrics_);
        ASSERT_GE(doc_.pages.size(), 2u);
    }

    test::TempHome home_;
    Database db_;
    render::QtTextMetrics metrics_;
    reports::ReportDocument doc_;
};

TEST_F(ReportWindowTest, PagesThroughZoomsAndSaves) {
    gui::ReportWindow window(doc_);
    window.show();
    const int pages = static_cast<int>(doc_.pages.size());
    EXPECT_EQ(pageLabel(window), QString("Page 1 of %1").arg(pages));
    EXPECT_FALSE(buttonNamed(window, "Previous Page")->isEnabled());

    buttonNamed(window, "Next Page")->click();
    EXPECT_EQ(window.page(), 1);
    EXPECT_EQ(pageLabel(window), QString("Page 2 of %1").arg(pages));
    QTest::keyClick(&window, Qt::Key_PageDown);
    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_EQ(window.page(), pages - 1);
    EXPECT_FALSE(buttonNamed(window, "Next Page")->isEnabled());
    QTest::keyClick(&window, Qt::Key_PageUp);
    EXPECT_EQ(window.page(), pages - 2);

    const int width = window.pageView()->pixmap().width();
    // 816 is 8.5 inches at 96 dots per inch; one Zoom In gives 1020, which is 125%.
    EXPECT_EQ(width, 816);  // Letter at 96 dots per inch
    buttonNamed(window, "Zoom In")->click();
    EXPECT_EQ(window.pageView()->pixmap().width(), 1020);
    for (int i = 0; i < 20; ++i) buttonNamed(window, "Zoom Out")->click();
    // Twenty Zoom Outs stop at 204, which is a quarter of 816.
    EXPECT_EQ(window.pageView()->pixmap().width(), 204);

    // The preview paints the page: dark pixels where the texts are.
    const QImage page = window.pageView()->pixmap().toImage();
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);

    // The saved CSV and HTML must match the composed text byte for byte; a PDF is only checked for
    // its "%PDF-" signature.
    ASSERT_TRUE(window.saveAs(gui::ReportWindow::Format::Csv, home_ / "roster.csv"));
    EXPECT_EQ(test::readFile(home_ / "roster.csv"), reports::csvText(doc_));
    ASSERT_TRUE(window.saveAs(gui::ReportWindow::Format::Html, home_ / "roster.html"));
    EXPECT_EQ(test::readFile(home_ / "roster.html"), reports::htmlText(doc_));
    ASSERT_TRUE(window.saveAs(gui::ReportWindow::Format::Pdf, home_ / "roster.pdf"));
    EXPECT_EQ(test::readFile(home_ / "roster.pdf").substr(0, 5), "%PDF-");

    // The ScriptedUi is made just before the failing save, so the one message it holds comes from
    // that save.
    test::ScriptedUi ui;
    EXPECT_FALSE(window.saveAs(gui::ReportWindow::Format::Csv, home_ / "no" / "roster.csv"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].rfind("File Processing Error. ", 0), 0u);
}

// The window shows the page it is on. With SK_SCREENSHOTS naming a folder, the window and a sheet
// of labels are kept there as pictures.
TEST_F(ReportWindowTest, ShowsItsPage) {
    // showPage(1) shows the second page, and processEvents lets it paint before the grab.
    gui::ReportWindow window(doc_);
    window.resize(1000, 800);
    window.show();
    window.showPage(1);
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    // The page view's geometry is relative to its parent, so the parent's offset in the window is
    // added; the loops below clamp the rectangle to the shot.
    const QRect page = window.pageView()->geometry().translated(window.pageView()->parentWidget()->mapTo(&window, QPoint()));
    int dark = 0;
    for (int y = std::max(0, page.top()); y < std::min(shot.height(), page.bottom()); ++y)
        for (int x = std::max(0, page.left()); x < std::min(shot.width(), page.right()); ++x) dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);
    if (const char* folder = std::getenv("SK_SCREENSHOTS")) {
        EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/report-window-roster.png"));
        const auto labels = test::composeOrFail(db_, {"TFLabels.rpt"}, metrics_);
        EXPECT_EQ(render::writePdf(labels, std::filesystem::path(folder) / "labels.pdf"), std::nullopt);
    }
}

}  // namespace
}  // namespace sk
