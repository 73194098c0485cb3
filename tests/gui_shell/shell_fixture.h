#pragma once
// The desktop program's windows in a test: a fresh program home and session for each test, and a
// hand for the modal dialogs the windows open. The application object lives as long as the test
// program runs (support/qt_app.h).

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "core/app/database_commands.h"
#include "core/app/login.h"
#include "core/app/session.h"
#include "gui/main_window.h"
#include "support/fresh_session.h"
#include "support/qt_app.h"
#include "support/scripted_ui.h"

namespace sk::test {

class ShellTest : public WithQtApp, public FreshSession {
protected:
    ~ShellTest() override { hands_.clear(); }

    // Shows the window and waits for its start-up; returns whether it runs.
    static bool start(gui::MainWindow& window) {
        QSignalSpy finished(&window, &gui::MainWindow::startUpFinished);
        window.show();
        if (!finished.wait(60000)) {
            ADD_FAILURE() << "the start-up did not finish";
            return false;
        }
        return finished.at(0).at(0).toBool();
    }

    // Runs `act` on the next modal dialog of type `Dialog` as soon as it shows.
    template <typename Dialog>
    void whenShown(std::function<void(Dialog&)> act) {
        auto timer = std::make_unique<QTimer>();
        QTimer* poll = timer.get();
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                poll->stop();
                act(*dialog);
            }
        });
        poll->start();
        hands_.push_back(std::move(timer));
    }

private:
    std::vector<std::unique_ptr<QTimer>> hands_;
};

}  // namespace sk::test
