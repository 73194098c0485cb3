#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>

#include "gui/qt_ui.h"
#include "shell_fixture.h"

namespace sk {
namespace {

using test::ShellTest;

// What a message box showed: its text and the captions of its buttons.
struct BoxSeen {
    QString text;
    QStringList buttons;
};

TEST_F(ShellTest, MessageBoxesShowTheTextAndAnswerWithTheButtonClicked) {
    QMainWindow window;
    gui::QtUi port(window);
    ScopedUi installed(port);
    struct Case {
        Buttons buttons;
        QStringList captions;
        QString click;
        Answer answer;
    };
    const std::vector<Case> cases = {
        {Buttons::YesNo, {"&Yes", "&No"}, "&No", Answer::No},
        {Buttons::AbortRetryIgnore, {"&Abort", "&Retry", "&Ignore"}, "&Retry", Answer::Retry},
        {Buttons::OkCancel, {"OK", "Cancel"}, "OK", Answer::Ok},
    };
    for (const auto& c : cases) {
        BoxSeen seen;
        whenShown<QMessageBox>([&](QMessageBox& box) {
            seen.text = box.text();
            for (auto* button : box.buttons()) seen.buttons << button->text();
            for (auto* button : box.buttons())
                if (button->text() == c.click) button->click();
        });
        EXPECT_EQ(ui().ask("Line one\r\nLine two", {}, c.buttons, Icon::Question), c.answer);
        EXPECT_EQ(seen.text, "Line one\nLine two");
        seen.buttons.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(seen.buttons, expected);
    }
}

TEST_F(ShellTest, ProgressKeepsTheWindowResponsiveAndCanBeCancelled) {
    QMainWindow window;
    window.show();
    gui::QtUi port(window);
    ScopedUi installed(port);

    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    bool shownWhileWorking = false;
    for (int step = 0; step < 5; ++step) {
        EXPECT_TRUE(ui().progress("Reranking Individual Results...", step, 5));
        auto* dialog = window.findChild<QProgressDialog*>();
        shownWhileWorking = shownWhileWorking || (dialog && dialog->isVisible() &&
                                                  dialog->labelText() == "Reranking Individual Results...");
    }
    EXPECT_TRUE(handled) << "events were handled while the operation ran";
    EXPECT_TRUE(shownWhileWorking);
    EXPECT_TRUE(ui().progress("Reranking Individual Results...", 5, 5));
    QCoreApplication::processEvents();
    for (auto* dialog : window.findChildren<QProgressDialog*>()) EXPECT_FALSE(dialog->isVisible());

    EXPECT_TRUE(ui().progress("Importing...", 1, 0));
    window.findChild<QProgressDialog*>()->cancel();
    EXPECT_FALSE(ui().progress("Importing...", 2, 0)) << "Cancel asks the operation to stop";

    ui().status("Opening Database...");
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), "Opening Database...");
}

}  // namespace
}  // namespace sk
