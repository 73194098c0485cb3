#include <gtest/gtest.h>

#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "gui/browser/record_browser.h"
#include "qt_app.h"

namespace sk::gui {
namespace {

std::vector<BrowseRow> sampleRows() {
    return {
        {11, {std::string("Okafor"), std::int64_t{9}, std::string("2001-03-04")}},
        {12, {std::string("adams"), std::int64_t{10}, std::string("1999-12-31")}},
        {13, {std::string("Brandt"), std::int64_t{100}, Null{}}},
    };
}

class BrowserTest : public test::WithQtApp, public ::testing::Test {
protected:
    BrowserTest() { browser.show(); }

    std::vector<BrowseRow> rows = sampleRows();
    RecordBrowser browser{{{"Name", CellKind::Text}, {"Number", CellKind::Number}, {"Born", CellKind::Date}},
                          [this] { return rows; }};

    std::vector<std::int64_t> shownKeys() const {
        std::vector<std::int64_t> keys;
        for (int r = 0; r < browser.visibleRows(); ++r) keys.push_back(browser.keyAtVisibleRow(r));
        return keys;
    }
    QString cell(int row, int column) const {
        return browser.view()->model()->index(row, column).data().toString();
    }
};

TEST_F(BrowserTest, ShowsRowsInLoaderOrderAndSortsEachColumnByItsValue) {
    EXPECT_EQ(shownKeys(), (std::vector<std::int64_t>{11, 12, 13}));
    EXPECT_EQ(cell(0, 2), "03/04/2001");
    EXPECT_EQ(cell(2, 2), "");

    browser.view()->sortByColumn(0, Qt::AscendingOrder);  // names without regard to case
    EXPECT_EQ(shownKeys(), (std::vector<std::int64_t>{12, 13, 11}));
    browser.view()->sortByColumn(1, Qt::DescendingOrder);  // numbers as numbers: 100 > 10 > 9
    EXPECT_EQ(shownKeys(), (std::vector<std::int64_t>{13, 12, 11}));
    browser.view()->sortByColumn(2, Qt::AscendingOrder);  // dates in calendar order, empty first
    EXPECT_EQ(shownKeys(), (std::vector<std::int64_t>{13, 12, 11}));
}

TEST_F(BrowserTest, SearchMatchesPartOfAnyCellWithoutRegardToCase) {
    browser.setSearchText("AND");  // Brandt
    EXPECT_EQ(shownKeys(), (std::vector<std::int64_t>{13}));
    browser.setSearchText("10");  // 10 and 100
    EXPECT_EQ(shownKeys(), (std::vector<std::int64_t>{12, 13}));
    browser.setSearchText("");
    EXPECT_EQ(browser.visibleRows(), 3);
}

TEST_F(BrowserTest, ReloadKeepsTheSelectedRecord) {
    ASSERT_TRUE(browser.selectKey(12));
    rows.insert(rows.begin(), BrowseRow{10, {std::string("Aaron"), std::int64_t{1}, Null{}}});
    browser.reload();
    EXPECT_EQ(browser.currentKey(), 12);
    rows.erase(rows.begin() + 2);  // 12 is gone: the first row is selected
    browser.reload();
    EXPECT_EQ(browser.currentKey(), 10);
}

TEST_F(BrowserTest, EnterOrDoubleClickOpensTheCurrentRow) {
    QSignalSpy opened(&browser, &RecordBrowser::openRequested);
    browser.selectKey(13);
    QTest::keyClick(browser.view(), Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toLongLong(), 13);

    browser.setSearchText("okafor");
    QTest::keyClick(browser.searchBox(), Qt::Key_Down);  // from the search box into the list
    QTest::keyClick(browser.view(), Qt::Key_Enter);
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(1).at(0).toLongLong(), 11);
}

// Drags the row of `source` over the list and drops it onto the row of `target`, the events a
// mouse drag delivers.
void dropRow(RecordBrowser& browser, int sourceRow, int targetRow) {
    QTableView* view = browser.view();
    std::unique_ptr<QMimeData> data(view->model()->mimeData({view->model()->index(sourceRow, 0)}));
    const QPoint at = view->visualRect(view->model()->index(targetRow, 1)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
}

TEST_F(BrowserTest, DroppingARowOntoAnotherNamesBothRecords) {
    QSignalSpy dropped(&browser, &RecordBrowser::rowDropped);
    browser.setMerging(true);
    EXPECT_TRUE(browser.view()->model()->flags(browser.view()->model()->index(0, 0)) & Qt::ItemIsDragEnabled);

    dropRow(browser, 2, 0);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toLongLong(), 13);
    EXPECT_EQ(dropped.at(0).at(1).toLongLong(), 11);

    dropRow(browser, 1, 1);  // onto itself: nothing to merge
    EXPECT_EQ(dropped.count(), 1);
    EXPECT_EQ(browser.visibleRows(), 3);  // a drop never moves rows
}

}  // namespace
}  // namespace sk::gui
