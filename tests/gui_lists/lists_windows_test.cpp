#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>

#include <cstdlib>

#include "core/domain/record_entry.h"
#include "core/domain/record_lists.h"
#include "core/domain/standard_files.h"
#include "gui/lists/record_dialogs.h"
#include "gui/lists/records_window.h"
#include "gui/lists/standards_window.h"
#include "gui_windows/team_database.h"

namespace sk::gui {
namespace {

// With SK_SCREENSHOTS set, the window as drawn is kept there as a PNG.
void keepScreenshot(QWidget* window, const char* name) {
    if (const char* folder = std::getenv("SK_SCREENSHOTS"))
        window->grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

class ListWindowsTest : public test::TeamDatabaseTest {
protected:
    ListWindowsTest() {
        list = SaveRecordList(db(), {0, "Westside", "A", "O", "*"}).value_or(0);
        EXPECT_EQ(SaveRecordEntry(db(), {.record = list, .loAge = 15, .hiAge = 16, .recText = "Al Ash", .score = 1093,
                                         .distance = 100, .event = 1, .sex = "M", .recMonth = "05", .recDay = "17",
                                         .recYear = "2025", .affiliation = "Westside High"}),
                  RecordSaved::Added);
        EXPECT_TRUE(CreateStandardFile(db(), {"ST", "State Qualifying", "A", true}));
        EXPECT_TRUE(AddStandardRow(db(), "ST", {.loAge = 15, .hiAge = 16, .score = 1150, .distance = 100, .event = 1, .sex = "M"}));
        EXPECT_TRUE(CreateStandardFile(db(), {"CONF", "Conference", "A", true}));
        EXPECT_TRUE(AddStandardRow(db(), "CONF", {.loAge = 15, .hiAge = 16, .score = -48000, .distance = 0, .event = 13,
                                                  .sex = "F", .english = "E"}));
    }
    std::int64_t list = 0;
    test::ScriptedUi ui;
};

TEST_F(ListWindowsTest, RecordsWindowShowsTheListEntersRecordsAndRefusesAnIllegalDate) {
    RecordsWindow window;
    window.resize(1100, 420);
    window.show();
    window.showList(list);
    ASSERT_EQ(window.grid()->rowCount(), 1);
    EXPECT_EQ(window.grid()->item(0, 5)->text(), "10.93");
    EXPECT_EQ(window.grid()->item(0, 6)->text(), "Al Ash");

    RecordEntryDialog dialog(*findRecordList(db(), list), &window);
    dialog.eventField()->setCurrentIndex(dialog.eventField()->findData(1));
    dialog.distanceField()->setText("100");
    dialog.sexField()->setCurrentIndex(0);
    dialog.lowAgeField()->setValue(15);
    dialog.highAgeField()->setValue(16);
    dialog.markField()->setText("10.88");
    dialog.yearField()->setText("2026");
    dialog.accept();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"You must enter a Record Holder."});
    dialog.holderField()->setText("Bo Birch");
    ui.clear();
    dialog.accept();
    EXPECT_TRUE(ui.showed("Updated an existing record."));
    ASSERT_EQ(window.grid()->rowCount(), 1) << "the window follows the replaced record";
    EXPECT_EQ(window.grid()->item(0, 6)->text(), "Bo Birch");
    keepScreenshot(&window, "records-window");

    window.grid()->item(0, 9)->setText("13");  // month 13
    ui.clear();
    EXPECT_FALSE(window.save());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Illegal Date"});
    window.grid()->item(0, 9)->setText("06");
    window.grid()->item(0, 7)->setText("Eastside");
    ASSERT_TRUE(window.save());
    EXPECT_EQ(LoadRecords(db(), list).at(0).affiliation, "Eastside");
    EXPECT_EQ(LoadRecords(db(), list).at(0).recMonth, "06");
}

TEST_F(ListWindowsTest, StandardsWindowShowsAFileAndSavesAnEditedStandard) {
    StandardsWindow window;
    window.resize(1000, 380);
    window.show();
    window.showFile("ST");
    ASSERT_EQ(window.grid()->rowCount(), 1);
    EXPECT_EQ(window.grid()->item(0, 8)->text(), "11.50");
    keepScreenshot(&window, "standards-window");
    window.grid()->item(0, 8)->setText("11.40");
    ASSERT_TRUE(window.save());
    EXPECT_EQ(LoadStandardRows(db(), "ST").at(0).score, 1140);
    window.grid()->item(0, 8)->setText("fast");
    EXPECT_FALSE(window.save());
    EXPECT_TRUE(ui.showed("Could not update standard."));
    EXPECT_EQ(LoadStandardRows(db(), "ST").at(0).score, 1140);
    ui.answer("Do you want to save the changes to this record?", Answer::Cancel);
    window.showFile("CONF");
    EXPECT_EQ(window.fileChoice()->currentData().toString(), "ST") << "the edits stay with their file";
    EXPECT_EQ(window.shownFile()->stdFile, "ST");
    ui.answer("Do you want to save the changes to this record?", Answer::No);
    window.showFile("CONF");
    EXPECT_EQ(window.grid()->item(0, 8)->text(), "40-00.00");
}

TEST_F(ListWindowsTest, MultipleStandardsOffersOneGroupingAndAtMostFive) {
    for (const char* name : {"A1", "A2", "A3", "A4"}) ASSERT_TRUE(CreateStandardFile(db(), {name, name, "A", true}));
    ASSERT_TRUE(CreateStandardFile(db(), {"OPEN", "Open file", "O", true}));
    MultipleStandardsDialog dialog;
    dialog.show();
    dialog.groupingChoice()->setCurrentIndex(dialog.groupingChoice()->findData("A"));
    ASSERT_EQ(dialog.fileList()->count(), 6) << "A1-A4, CONF and ST; not the open file";
    for (int row = 0; row < 6; ++row) dialog.fileList()->item(row)->setCheckState(Qt::Checked);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"You may only select 5 Standards."});
    EXPECT_EQ(dialog.fileList()->item(5)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.chosen().size(), 5u);
    keepScreenshot(&dialog, "multiple-standards");
    dialog.accept();
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM OPTIONS WHERE STAN1 = 'A1' AND STAN5 = 'CONF'"), 1);
}

}  // namespace
}  // namespace sk::gui
