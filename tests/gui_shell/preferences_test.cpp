#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>

#include <filesystem>
#include <fstream>

#include "core/app/options.h"
#include "gui/directory_preferences_dialog.h"
#include "gui/file_dialogs.h"
#include "gui/registration_preferences_dialog.h"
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
        dialog.autoScoreBox()->setChecked(true);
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
    EXPECT_TRUE(options().autoScore);
    auto row = session().db().query("SELECT BackupCheck, Citizen, AgeGrouping, AutoScore FROM OPTIONS");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.integer(0), 30);
    EXPECT_EQ(row.text(1), "USA");
    EXPECT_EQ(row.text(2), "A");
    EXPECT_EQ(row.integer(3), 1);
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

TEST_F(PreferencesTest, DirectoryPreferencesStayOpenOnAMissingFolderAndSaveWhenEveryFolderExists) {
    const auto imports = home / "imports";
    const auto reports = home / "reports";
    std::filesystem::create_directories(imports);
    std::filesystem::create_directories(reports);
    bool closed = false;
    whenShown<gui::DirectoryPreferencesDialog>([&](gui::DirectoryPreferencesDialog& dialog) {
        dialog.folderField("ImportDir")->setText(QString::fromStdString(imports.string()));
        dialog.folderField("ReportDir")->setText(QString::fromStdString((home / "nowhere").string()));
        dialog.accept();
        dialog.folderField("ReportDir")->setText(QString::fromStdString(reports.string()));
        dialog.accept();
        closed = !dialog.isVisible();
    });
    window.command("prefDirectories")->trigger();
    ASSERT_TRUE(closed);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].starts_with("This folder does not exist:")) << ui.messages()[0];
    EXPECT_EQ(options().importDir, imports.string());
    EXPECT_EQ(options().reportDir, reports.string());
    auto row = session().db().query("SELECT ImportDir, ReportDir, ExportDir FROM OPTIONS");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.text(0), imports.string());
    EXPECT_EQ(row.text(1), reports.string());
    EXPECT_EQ(row.text(2), "");
}

TEST_F(PreferencesTest, RegistrationPreferencesSaveTheTypesTheWordingAndThePhoneCaptions) {
    bool closed = false;
    whenShown<gui::RegistrationPreferencesDialog>([&](gui::RegistrationPreferencesDialog& dialog) {
        EXPECT_FALSE(dialog.registrationName(1)->isEnabled());
        dialog.useRegistration(1)->setChecked(true);
        EXPECT_TRUE(dialog.registrationName(1)->isEnabled());
        EXPECT_EQ(dialog.registrationName(1)->maxLength(), 9);
        dialog.accept();  // a used type without a name
        dialog.registrationName(1)->setText("USATF");
        dialog.sexWordingBox()->setCurrentIndex(dialog.sexWordingBox()->findData("3"));
        dialog.phoneCaption(3)->setText("Cell");
        dialog.accept();
        closed = !dialog.isVisible();
    });
    window.command("prefRegistration")->trigger();
    ASSERT_TRUE(closed);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Please enter a name for each registration type that is used."});
    EXPECT_TRUE(options().useReg1);
    EXPECT_EQ(options().reg1, "USATF");
    EXPECT_EQ(options().favSex, 3);
    EXPECT_EQ(options().phonePrompt[2], "Cell");
    auto row = session().db().query("SELECT UseREG1, REG1, FavSex, PhonePrompt1, PhonePrompt3 FROM OPTIONS");
    ASSERT_TRUE(row.step());
    EXPECT_TRUE(row.boolean(0));
    EXPECT_EQ(row.text(1), "USATF");
    EXPECT_EQ(row.integer(2), 3);
    EXPECT_EQ(row.text(3), "Phone 1");
    EXPECT_EQ(row.text(4), "Cell");
}

TEST_F(PreferencesTest, FileDialogsStartWhereTheLastFileWasChosen) {
    const auto pictures = home / "pictures";
    std::filesystem::create_directories(pictures);
    std::ofstream(pictures / "track.jpg") << "not really a picture";

    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString((pictures / "track.jpg").string()));
        static_cast<QDialog&>(dialog).accept();
    });
    const auto chosen = gui::chooseFileToOpen(&window, "Import Background Picture", "Pictures (*.jpg)");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, pictures / "track.jpg");
    EXPECT_EQ(options().lastDir, pictures.string());
    auto stored = session().db().query("SELECT LastDir FROM OPTIONS");
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.text(0), pictures.string());

    // The next dialog, of another kind, opens there; cancelling it remembers nothing new.
    QString opened;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        opened = dialog.directory().absolutePath();
        dialog.reject();
    });
    EXPECT_FALSE(gui::chooseFileToSave(&window, "Export", "Files (*.zip)", "meet.zip", home.path()));
    EXPECT_EQ(opened.toStdString(), pictures.string());
    EXPECT_EQ(options().lastDir, pictures.string());
}

}  // namespace
}  // namespace sk
