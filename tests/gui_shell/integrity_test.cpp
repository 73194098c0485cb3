#include <QPushButton>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include "core/app/open_database.h"
#include "gui/qt_ui.h"
#include "gui/teams/team_browser.h"
#include "gui/teams/team_window.h"
#include "shell_fixture.h"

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

}  // namespace
}  // namespace sk
