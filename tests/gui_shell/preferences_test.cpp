#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "core/app/options.h"
#include "gui/report_preferences_dialog.h"
#include "gui/system_preferences_dialog.h"
#include "shell_fixture.h"

namespace sk {
namespace {

using test::ShellTest;

// The main window with a new database open, without a log-in.
class PreferencesTest : public ShellTest {
protected:
    PreferencesTest() {
        EXPECT_TRUE(setNetworkLoginDisabled(true));
        EXPECT_TRUE(start(window));
        EXPECT_TRUE(openOrCreateDatabase((home / "club").string(), {}));
        ui.clear();
    }

    test::ScriptedUi ui;
    gui::MainWindow window;
};

TEST_F(PreferencesTest, SystemPreferencesSaveOnlyWhenEveryCheckPasses) {
    bool closed = false;
    whenShown<gui::SystemPreferencesDialog>([&](gui::SystemPreferencesDialog& dialog) {
        dialog.reject();
        dialog.accept();
        dialog.countryBox()->setCurrentIndex(dialog.countryBox()->findData("USA"));
        dialog.backupCheckBox()->setValue(61);
        dialog.accept();
        dialog.backupCheckBox()->setValue(30);
        dialog.groupingBox()->setCurrentIndex(dialog.groupingBox()->findData("A"));
        dialog.accept();
        closed = !dialog.isVisible();
    });
    window.command("prefSystem")->trigger();
    ASSERT_TRUE(closed);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "You can not cancel from this from without at least setting the Age Grouping.",
                                 "Please select a default Country.",
                                 "Range for Backup Check is 0 to 60.",
                                 "State Codes set to USA",
                             }));
    EXPECT_EQ(options().backupCheck, 30);
    EXPECT_EQ(options().citizen, "USA");
    EXPECT_EQ(options().ageGrouping, "A");
    auto row = session().db().query("SELECT BackupCheck, Citizen, AgeGrouping FROM OPTIONS");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.integer(0), 30);
    EXPECT_EQ(row.text(1), "USA");
    EXPECT_EQ(row.text(2), "A");
}

TEST_F(PreferencesTest, ReportPreferencesAreSavedWithOk) {
    whenShown<gui::ReportPreferencesDialog>([](gui::ReportPreferencesDialog& dialog) {
        dialog.headingLine1()->setText("Springfield Track Club");
        dialog.copiesBox()->setValue(3);
        dialog.accept();
    });
    window.command("prefReport")->trigger();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(options().line1, "Springfield Track Club");
    EXPECT_EQ(options().numCopies, 3);
    auto row = session().db().query("SELECT Line1, NumCopies FROM OPTIONS");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.text(0), "Springfield Track Club");
    EXPECT_EQ(row.integer(1), 3);
}

}  // namespace
}  // namespace sk
