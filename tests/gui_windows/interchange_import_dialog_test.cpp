// File > Import > Meet Results: a zip exported by the program is chosen, its file checked and
// described, imported with the dialog's choices, and the counts shown.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>

#include "core/interchange/vn3_export.h"
#include "gui/exchange/interchange_import_dialog.h"
#include "team_database.h"

namespace sk::gui {
namespace {

namespace fs = std::filesystem;

class InterchangeImportDialogTest : public test::TeamDatabaseTest {
protected:
    InterchangeImportDialogTest() {
        fs::create_directories(out);
        db().exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'NOR', 'North Harriers')");
        db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex) VALUES (1, 'Ruiz', 'Ana', 'F')");
        const auto meet = addMeet("Spring Open", "2026-04-01");
        db().exec("INSERT INTO MTEVENT (MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) "
                  "VALUES (?, 1, 1, 100, 'M', 'F', 99, 'I')",
                  meet);
        db().exec("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE, SCORE, SORT_ID, F_P, RANK, "
                  "MARK_YD, TIMING) VALUES (?, 1, 1, 'I', ?, 1, 100, 1230, 1230, 'F', 1, 'M', 'A')",
                  meet, db().lastInsertId());
        zip = *ExportResults(db(), meet, {}, out);
        db().exec("DELETE FROM RESULT");
    }

    fs::path out = home / "out";
    fs::path zip;
    test::ScriptedUi ui;
};

TEST_F(InterchangeImportDialogTest, AZipIsListedDescribedAndImportedWithItsCounts) {
    InterchangeImportDialog dialog(InterchangeImportDialog::Kind::Results);
    dialog.show();
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    dialog.openFile(zip);
    ASSERT_EQ(dialog.memberList()->count(), 1);
    EXPECT_EQ(dialog.memberList()->item(0)->text(), "HFILE001.TCL");
    EXPECT_TRUE(dialog.importButton()->isEnabled());
    EXPECT_TRUE(dialog.originLabel()->text().contains("version: SK"));
    EXPECT_EQ(dialog.contentsLabel()->text(), "Exported Results: 1 Individual Results, 0 Relay Results");
    dialog.replaceResults()->setChecked(true);
    if (const char* folder = std::getenv("SK_SCREENSHOTS"))
        dialog.grab().save(QString::fromStdString((fs::path(folder) / "import-results-dialog.png").string()));
    dialog.importButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.countsLabel()->text().contains("Results added: 1"));
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM RESULT WHERE RANK = 1"), 1);
    EXPECT_TRUE(ui.showed(" Import Successful "));
}

}  // namespace
}  // namespace sk::gui
