/*
 * Checks that the main window starts titled with no database open and that showDatabaseCaption
 * puts the given path into the title.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "gui/main_window.h"

namespace sk {
namespace {

// QApplication requires argc and argv to stay valid for its whole life, so they are kept outside
// the test.
int argc = 1;
char name[] = "stridekeeper";
char* argv[] = {name, nullptr};

TEST(MainWindow, StartsWithNoDatabaseOpen) {
    QApplication app(argc, argv);
    gui::MainWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "STRIDEKEEPER - Database: No Database Open");
    window.showDatabaseCaption("/data/Team.mdb");
    EXPECT_EQ(window.windowTitle().toStdString(), "STRIDEKEEPER - Database: /data/Team.mdb");
}

}  // namespace
}  // namespace sk
