#include "core/reports/report_database.h"
#include "shell_fixture.h"

namespace sk::gui {
namespace {

using test::ShellTest;

TEST_F(ShellTest, StartUpChecksTheReportTablesAndLeavingEmptiesThem) {
    test::ScriptedUi ui;
    MainWindow window;
    ASSERT_TRUE(start(window));
    EXPECT_TRUE(ui.showed("Checking Report tables..."));
    ASSERT_TRUE(session().hasReportDb());
    session().reportDb().exec("INSERT INTO RATHINFO (NAME) VALUES ('Ana Ruiz')");
    session().reportDb().exec("INSERT INTO CODE (Abbr, Type) VALUES ('G', 0)");

    ui.answer("Exit STRIDEKEEPER?", Answer::Yes);
    EXPECT_TRUE(window.close());
    auto reportDb = Database::open(reports::reportDatabasePath(), "");
    EXPECT_EQ(reportDb.scalarInt("SELECT count(*) FROM RATHINFO"), 0);
    EXPECT_EQ(reportDb.scalarInt("SELECT count(*) FROM CODE"), 1) << "only the tables of the athlete and result reports";
}

}  // namespace
}  // namespace sk::gui
