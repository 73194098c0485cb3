#include <QTableWidget>

#include <QLineEdit>
#include <QTest>

#include "core/app/options.h"
#include "gui/setup/age_groups_window.h"
#include "gui/setup/custom_fields_window.h"
#include "gui/setup/divisions_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

using SetupTest = test::TeamDatabaseTest;

TEST_F(SetupTest, AgeGroupsAreSavedAsAWholeAndARangeUpsideDownIsRefused) {
    auto* window = new AgeGroupsWindow;
    window->show();
    ASSERT_EQ(window->groups().size(), 7u);
    window->addRow({19, 12, false});
    test::ScriptedUi ui;
    EXPECT_TRUE(window->hasChanges());
    EXPECT_FALSE(window->save());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"The Low Age must be lower than or the same as the High Age."});
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM AGEGROUPS"), 7);

    window->grid()->item(7, 1)->setData(Qt::EditRole, 29);  // 19 to 29
    window->grid()->item(0, 2)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(window->save());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM AGEGROUPS WHERE Low_Age = 19 AND High_Age = 29 AND Yes_Use = 0"), 1);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM AGEGROUPS WHERE Yes_Use <> 0"), 6);
    EXPECT_EQ(window->groups().back(), (AgeGroup{0, 99, true}));  // shown again in the stored order
    window->close();
}

TEST_F(SetupTest, CustomFieldCaptionsAreKeptWithTheOptions) {
    CustomFieldsWindow window;
    EXPECT_EQ(window.captionEdit(0)->text(), "Custom Field 1");
    window.captionEdit(2)->selectAll();
    QTest::keyClicks(window.captionEdit(2), "Shoe Size");
    QTest::keyClick(window.captionEdit(2), Qt::Key_Return);
    EXPECT_FALSE(window.hasChanges());
    EXPECT_EQ(options().cusPrompt[2], "Shoe Size");
    auto st = db().query("SELECT CusPrompt3 FROM OPTIONS");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "Shoe Size");
}

class DivisionsTest : public test::TeamDatabaseTest {
protected:
    DivisionsTest() { window->show(); }
    ~DivisionsTest() override { delete window; }
    int rowOf(const QString& abbr) const {
        for (int row = 0; row < window->grid()->rowCount(); ++row)
            if (window->grid()->item(row, 2)->text() == abbr) return row;
        return -1;
    }
    DivisionsWindow* window = [] {
        auto* w = new DivisionsWindow;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }();
};

TEST_F(DivisionsTest, ANewDivisionGetsTheNextNumberAndItsDateRules) {
    ASSERT_EQ(window->grid()->rowCount(), 7);
    window->addRow({0, "Tots", "TT", 0, 6, "Y", "D"});
    test::ScriptedUi ui;
    ASSERT_TRUE(window->save());
    auto st = db().query("SELECT BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT FROM BRACKET WHERE ABBR = 'TT'");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 8);
    EXPECT_EQ(st.text(1), "Tots");
    EXPECT_EQ(st.integer(3), 6);
    EXPECT_EQ(st.text(4), "Y");
    EXPECT_EQ(st.text(5), "D");
    EXPECT_EQ(window->grid()->rowCount(), 8);
    EXPECT_FALSE(window->hasChanges());
}

TEST_F(DivisionsTest, AnAbbreviationOfTheSameAgesMergesTheTwoDivisions) {
    const std::int64_t meet = addMeet("Youth Games", "2024-06-01", "D");
    db().exec("INSERT INTO MTEVENT (MEET, MTEV, EVENT, DISTANCE, SEX, I_R, BRACKET, DIVISION) VALUES (?, 1, 1, 100, 'M', 'I', 3, 'MI')",
              meet);
    window->addRow({9, "Midget B", "MB", 11, 12, "Y", "Y"});
    {
        test::ScriptedUi ui;
        ASSERT_TRUE(window->save());
    }
    db().exec("UPDATE MTEVENT SET BRACKET = 9, DIVISION = 'MB'");
    const int row = rowOf("MB");
    ASSERT_GE(row, 0);
    window->grid()->item(row, 2)->setData(Qt::EditRole, "mi");
    test::ScriptedUi ui;
    ui.answer("Do you want to merge this Age Division with the existing one ?", Answer::Yes);
    ASSERT_TRUE(window->save());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM BRACKET WHERE BRACKET = 9"), 0);
    EXPECT_EQ(db().scalarInt("SELECT BRACKET FROM MTEVENT"), 3);
    EXPECT_EQ(window->grid()->rowCount(), 7);
}

TEST_F(DivisionsTest, ARefusedRowKeepsItsEditsAndTheRowsAfterIt) {
    window->addRow({0, "Broken", "BR", 12, 10, "Y", "Y"});
    window->addRow({0, "Later", "LT", 20, 30, "D", "D"});
    test::ScriptedUi ui;
    EXPECT_FALSE(window->save());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"The Low Age must be lower than or the same as the High Age."});
    EXPECT_EQ(window->grid()->rowCount(), 9);
    EXPECT_EQ(window->grid()->currentRow(), rowOf("BR"));
    EXPECT_TRUE(window->hasChanges());

    window->grid()->item(rowOf("BR"), 5)->setData(Qt::EditRole, 14);
    ASSERT_TRUE(window->save());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM BRACKET"), 9);
}

TEST_F(DivisionsTest, ClosingRemovesDivisionsWithoutAnAbbreviation) {
    window->addRow({0, "Unnamed", "", 0, 99, "D", "D"});
    test::ScriptedUi ui;
    ASSERT_TRUE(window->save());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM BRACKET"), 8);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ui.messages().back(), "Removed Brackets that were added but no Abbreviation entered.");
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM BRACKET"), 7);
}

TEST_F(DivisionsTest, ADivisionInUseIsNotRemoved) {
    const std::int64_t meet = addMeet("Youth Games", "2024-06-01", "D");
    db().exec("INSERT INTO MTEVENT (MEET, MTEV, EVENT, DISTANCE, SEX, I_R, BRACKET, DIVISION) VALUES (?, 1, 1, 100, 'M', 'I', 4, 'YH')",
              meet);
    db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE) VALUES (?, 1, 'I', ?, 1, 100)", meet,
              db().lastInsertId());
    test::ScriptedUi ui;
    EXPECT_FALSE(window->removeRow(rowOf("YH")));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"There are Results linked to this Division.  You can not remove it."});
    EXPECT_TRUE(window->removeRow(rowOf("MAS")));
    EXPECT_EQ(window->grid()->rowCount(), 6);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM BRACKET WHERE ABBR = 'MAS'"), 0);
}

}  // namespace
}  // namespace sk::gui
