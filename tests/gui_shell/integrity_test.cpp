#include <QPushButton>
#include <QFileDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include "core/app/open_database.h"
#include "core/app/paths.h"
#include "core/i18n/language_choice.h"
#include "core/i18n/local_string.h"
#include "gui/qt_ui.h"
#include "gui/teams/team_browser.h"
#include "gui/teams/team_window.h"
#include "shell_fixture.h"
#include "support/old_layout.h"

namespace sk {
namespace {

using gui::MainWindow;
using test::ShellTest;

// The newest database of the recent list, reopened at start without a log-in screen.
void makeReopenedDatabase(const std::filesystem::path& path) {
    test::ScriptedUi quiet;
    ASSERT_TRUE(createDatabase(path));
    session().reset();
    ASSERT_TRUE(setNetworkLoginDisabled(true));
}

// Clicks the default button of every message box as it shows, keeping the texts.
class BoxHand {
public:
    BoxHand() {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == last_) return;
            last_ = box;
            texts << box->text();
            box->defaultButton()->click();
        });
        poll_.start();
    }
    QStringList texts;

private:
    QTimer poll_;
    QPointer<QMessageBox> last_;
};

TEST_F(ShellTest, RepairCompactRunsToItsEndWithTheDesktopDialogs) {
    makeReopenedDatabase(home / "club.mdb");
    MainWindow window;
    gui::QtUi port(window);
    ScopedUi installed(port);
    ASSERT_TRUE(start(window));
    ASSERT_TRUE(session().isOpen());

    BoxHand hand;
    window.command("fileRepair")->trigger();
    EXPECT_EQ(hand.texts, QStringList({"You should do a backup before the optimize/repair operation.\n"
                                       "Do you still want to optimize/repair?",
                                       "Database Optimization Completed."}));
    EXPECT_TRUE(session().isOpen());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ShellTest, ExitWaitsForEveryRecordWindowToSettleItsChanges) {
    makeReopenedDatabase(home / "club.mdb");
    test::ScriptedUi ui;
    MainWindow window;
    ASSERT_TRUE(start(window));
    window.command("teams")->trigger();
    auto* browser = window.findChild<gui::TeamBrowser*>();
    ASSERT_TRUE(browser);
    QPointer<gui::TeamWindow> team = browser->openTeam(std::nullopt);
    QTest::keyClicks(team->field("TName"), "North Harriers");  // without the code it needs
    ASSERT_TRUE(team->hasChanges());

    // Cancel keeps the changes; Yes with a save its checks refuse keeps them too.
    for (const Answer answer : {Answer::Cancel, Answer::Yes}) {
        ui.clear();
        ui.answer("Exit STRIDEKEEPER?", Answer::Yes).answer("Do you want to save the changes", answer);
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(ui.scriptDone());
        ASSERT_TRUE(team) << "the window with its changes is still open";
        EXPECT_TRUE(team->hasChanges());
        EXPECT_EQ(team->field("TName")->text(), "North Harriers");
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(session().isOpen());
    }
    EXPECT_TRUE(ui.showed("Team Code is required."));

    // No drops them, and the program ends.
    ui.answer("Exit STRIDEKEEPER?", Answer::Yes).answer("Do you want to save the changes", Answer::No);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(session().isOpen());
}

TEST_F(ShellTest, ADatabaseOfAnEarlierReleaseIsOfferedForConversionAndOpenedConverted) {
    namespace fs = std::filesystem;
    const auto old = home / "old" / "club.mdb";
    fs::create_directories(old.parent_path());
    test::writeOldLayoutDatabase(old, session().password());
    const std::string original = test::readFile(old);
    test::ScriptedUi ui;
    ASSERT_TRUE(setNetworkLoginDisabled(true));
    MainWindow window;
    ASSERT_TRUE(start(window));
    const auto openOld = [&] {
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            dialog.selectFile(QString::fromStdString(old.string()));
            static_cast<QDialog&>(dialog).accept();
        });
        window.command("fileOpenNew")->trigger();
    };
    const auto converted = fs::weakly_canonical(paths::dataFolder()) / "club.mdb";

    // No: nothing is converted, and nothing opened.
    ui.clear();
    ui.answer("Do you want to convert it to the STRIDEKEEPER 4.1 format now?", Answer::No);
    openOld();
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"This database was written by an earlier release of STRIDEKEEPER."
                                                      "\r\nDo you want to convert it to the STRIDEKEEPER 4.1 format now?"});
    EXPECT_FALSE(session().isOpen());
    EXPECT_FALSE(fs::exists(converted));

    // Yes: the conversion with its progress, then the converted database is the one open.
    ui.clear();
    ui.answer("Do you want to convert it", Answer::Yes).answer("Were the RUNNING events", Answer::Yes);
    openOld();
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_TRUE(ui.showedContaining("Converting Table "));
    EXPECT_TRUE(ui.showed("club has been converted to the STRIDEKEEPER 4.1 format"));
    ASSERT_TRUE(session().isOpen());
    EXPECT_EQ(session().path(), converted);
    EXPECT_EQ(window.windowTitle().toStdString(), "STRIDEKEEPER - Database: " + converted.string());
    EXPECT_EQ(test::readFile(old), original);
}

TEST_F(ShellTest, AfterAChangeOfLanguageTheOpenWindowsAreOpenedAgainInTheNewLanguage) {
    makeReopenedDatabase(home / "club.mdb");
    test::ScriptedUi ui;
    MainWindow window;
    ASSERT_TRUE(start(window));
    struct EnglishAgain {
        ~EnglishAgain() { useLanguage(kEnglishLocale); }
    } englishAgain;
    session().db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES ('NOR', 'North Harriers', 'SCH')");
    const auto team = session().db().lastInsertId();
    window.command("teams")->trigger();
    auto* browser = window.findChild<gui::TeamBrowser*>();
    ASSERT_TRUE(browser);
    browser->openTeam(team);
    browser->openTeam(std::nullopt);
    const auto texts = [&] {
        QStringList seen;
        for (auto* frame : window.mdiArea()->subWindowList())
            if (frame->widget() && frame->widget()->isVisible()) {
                seen << frame->widget()->windowTitle();
                for (auto* button : frame->widget()->findChildren<QPushButton*>())
                    if (button->text().contains("Save") || button->text().contains("Guardar")) seen << button->text();
            }
        seen.sort();
        return seen;
    };
    ASSERT_EQ(texts(), QStringList({"&Save", "&Save", "New Team", "Team: North Harriers", "Teams"}));

    whenShown<QDialog>([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("languages");
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == 1034) list->setCurrentRow(row);
        dialog.findChild<QPushButton*>("ok")->click();
    });
    window.command("prefLanguage")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(CurrentLanguage(), 1034);
    EXPECT_EQ(texts(), QStringList({"&Guardar", "&Guardar", "Equipo: North Harriers", "Equipos", "Nuevo equipo"}));
}

}  // namespace
}  // namespace sk
