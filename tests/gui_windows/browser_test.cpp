#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "drag_drop.h"
#include "gui/record/record_browser.h"
#include "support/qt_app.h"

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
    BrowserTest() {
        browser.reload();
        browser.show();
    }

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

TEST_F(BrowserTest, DroppingARowOntoAnotherMergesThemAndSelectsTheTarget) {
    std::vector<std::pair<std::int64_t, std::int64_t>> merged;
    bool mergeRuns = false;
    browser.setMerging([&](std::int64_t source, std::int64_t target) {
        merged.emplace_back(source, target);
        if (mergeRuns) std::erase_if(rows, [&](const BrowseRow& row) { return row.key == source; });
        return mergeRuns;
    });
    EXPECT_TRUE(browser.view()->model()->flags(browser.view()->model()->index(0, 0)) & Qt::ItemIsDragEnabled);

    test::dropRow(browser, 2, 0);  // refused: the list stays as it was
    EXPECT_EQ(merged, (std::vector<std::pair<std::int64_t, std::int64_t>>{{13, 11}}));
    EXPECT_EQ(browser.visibleRows(), 3);  // a drop never moves rows itself

    test::dropRow(browser, 1, 1);  // onto itself: nothing to merge
    EXPECT_EQ(merged.size(), 1u);

    mergeRuns = true;
    browser.selectKey(12);
    test::dropRow(browser, 0, 2);
    EXPECT_EQ(merged.back(), (std::pair<std::int64_t, std::int64_t>{11, 13}));
    EXPECT_EQ(shownKeys(), (std::vector<std::int64_t>{12, 13}));
    EXPECT_EQ(browser.currentKey(), 13);

    browser.setMerging({});
    EXPECT_FALSE(browser.view()->model()->flags(browser.view()->model()->index(0, 0)) & Qt::ItemIsDragEnabled);
}

}  // namespace
}  // namespace sk::gui
