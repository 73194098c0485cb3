// File > Export and Import > Meet Events: the dialogs run their operation and stay open.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

#include "core/backup/zip_archive.h"
#include "gui/exchange/export_dialog.h"
#include "gui/exchange/meet_event_import_dialog.h"
#include "gui/text.h"
#include "support/meet_event_writer.h"
#include "team_database.h"

namespace sk::gui {
namespace {

namespace fs = std::filesystem;

// The program's locale for the lifetime of the object.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved); }
    QLocale saved;
};

class ExchangeDialogsTest : public test::TeamDatabaseTest {
protected:
    ExchangeDialogsTest() {
        fs::create_directories(out);
        db().exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'NOR', 'North Harriers'), (2, 'SOU', 'South')");
        db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex, Inactive) VALUES (1, 'Ruiz', 'Ana', 'F', 0), "
                  "(1, 'Cole', 'Ben', 'M', 1), (2, 'Diaz', 'Eva', 'F', 0)");
        const auto meet = addMeet("Spring Open", "2026-04-01");
        db().exec("INSERT INTO MTEVENT (MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) "
                  "VALUES (?, 1, 1, 100, 'M', 'F', 99, 'I')",
                  meet);
        db().exec("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE, SCORE, SORT_ID, F_P, RANK, "
                  "MARK_YD) VALUES (?, 1, 1, 'I', ?, 1, 100, 1230, 1230, 'F', 1, 'M')",
                  meet, db().lastInsertId());
    }

    // Keeps a picture of the dialog for the notes when SK_SCREENSHOTS names a folder.
    static void keepPicture(QWidget& dialog, const char* name) {
        if (const char* folder = std::getenv("SK_SCREENSHOTS"))
            dialog.grab().save(QString::fromStdString((fs::path(folder) / name).string()));
    }

    fs::path out = home / "out";
    test::ScriptedUi ui;
};

TEST_F(ExchangeDialogsTest, AthleteExportFiltersAndStaysOpenForAnother) {
    ExportDialog dialog(ExportDialog::Kind::Athletes);
    dialog.show();
    dialog.folderField()->setText(qtPath(out));
    dialog.teamChoice()->setCurrentIndex(dialog.teamChoice()->findData(QVariant::fromValue<qlonglong>(1)));
    dialog.activeOnly()->setChecked(true);
    keepPicture(dialog, "export-athletes-dialog.png");
    dialog.exportButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(ui.showed("1 Athletes exported to " + (out / "NOR-Roster001.ZIP").string()))
        << ::testing::PrintToString(ui.messages());
    dialog.activeOnly()->setChecked(false);
    dialog.exportButton()->click();
    EXPECT_TRUE(ui.showed("2 Athletes exported to " + (out / "NOR-Roster002.ZIP").string()));
    EXPECT_TRUE(backup::ZipReader::open(out / "NOR-Roster002.ZIP"));
}

TEST_F(ExchangeDialogsTest, BestMarksNeedIndoorOrOutdoor) {
    ExportDialog dialog(ExportDialog::Kind::Results);
    dialog.show();
    dialog.folderField()->setText(qtPath(out));
    dialog.bestMarks()->setChecked(true);
    EXPECT_FALSE(dialog.meetChoice()->isEnabled());
    EXPECT_FALSE(dialog.exportNow());
    EXPECT_TRUE(ui.showed("KRDL will export Best Marks from either Indoor or Outdoor meets.\r\n"
                          "Please select either Indoor or Outdoor."));
    dialog.outdoor()->setChecked(true);
    keepPicture(dialog, "export-results-dialog.png");
    EXPECT_EQ(dialog.exportNow(), out / "NOR-Best001.ZIP");
    EXPECT_TRUE(ui.showed("1 Individual Results and 0 Relay Results exported to " + (out / "NOR-Best001.ZIP").string()));
}

TEST_F(ExchangeDialogsTest, AthleteFieldsExportTheTickedFields) {
    ExportDialog dialog(ExportDialog::Kind::AthleteFields);
    for (int i = 0; i < dialog.fieldList()->count(); ++i) {
        const QString field = dialog.fieldList()->item(i)->data(Qt::UserRole).toString();
        if (field == "LAST" || field == "FIRST") dialog.fieldList()->item(i)->setCheckState(Qt::Checked);
    }
    dialog.folderField()->setText(qtPath(out));
    dialog.sexChoice()->setCurrentIndex(dialog.sexChoice()->findData("F"));
    EXPECT_EQ(dialog.exportNow(), out / "SKAthleteFields-01.csv");
    // The list is ordered by description: "Athlete First Name" before "Athlete Last Name".
    EXPECT_EQ(test::readFile(out / "SKAthleteFields-01.csv"), "First,Last\r\nEva,Diaz\r\nAna,Ruiz\r\n");
}

TEST_F(ExchangeDialogsTest, MeetEventFilesAndZipsHoldingThem) {
    // The file's dates are read in the order the system writes them: month first here.
    const DefaultLocale usEnglish(QLocale(QLocale::English, QLocale::UnitedStates));
    MeetEventImportDialog dialog;
    dialog.show();
    const fs::path ev1 = home / "krmx0418.ev1";
    test::writeMeetEventFile(ev1, test::springRelays());
    dialog.openFile(ev1);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MEET WHERE MNAME = 'Spring Relays'"), 1);
    EXPECT_TRUE(ui.showed("Meet imported: Spring Relays (2 events)"));

    test::MeetEventFile later = test::springRelays();
    later.meet[0] = "Summer Relays";
    later.meet[3] = "06/20/2026";
    const fs::path zip = home / "meets.zip";
    ASSERT_TRUE(backup::writeZip(zip, {backup::ZipMember::fromBytes("KRMX0620.EV1", test::meetEventLine(later)),
                                       backup::ZipMember::fromBytes("notes.txt", "x")}));
    dialog.openFile(zip);
    ASSERT_EQ(dialog.fileList()->count(), 1);
    EXPECT_EQ(dialog.fileList()->item(0)->text(), "KRMX0620.EV1");
    keepPicture(dialog, "import-meet-events-dialog.png");
    EXPECT_TRUE(dialog.importListed(0));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MTEVENTE"), 4);
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace sk::gui
