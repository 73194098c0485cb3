#include <QLineEdit>

#include <set>
#include <string>

#include "core/schema/team_tables.h"
#include "core/screens/record_columns.h"
#include "gui/athletes/athlete_window.h"
#include "gui/meets/meet_window.h"
#include "gui/teams/coaches_window.h"
#include "gui/teams/team_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

class FieldColumnsTest : public test::TeamDatabaseTest {
protected:
    // Every Text column of `table` is a line edit of `window` named after the column and taking no
    // more than the column holds, unless the window shows it otherwise (`shownOtherwise`).
    template <typename Record>
    static void expectFieldsOf(const QWidget& window, const RecordTable<Record>& table,
                               const std::set<std::string>& shownOtherwise) {
        int checked = 0;
        for (const auto& column : table.columns) {
            const int size = schema::storedTextSize(table.table, column.name);
            const std::string name(column.name);
            if (size == 0 || shownOtherwise.contains(name)) continue;
            const auto* edit = window.findChild<QLineEdit*>(QString::fromStdString(name));
            ASSERT_NE(edit, nullptr) << table.table << "." << name;
            EXPECT_EQ(edit->maxLength(), size) << table.table << "." << name;
            ++checked;
        }
        EXPECT_GT(checked, 0) << table.table;
    }
};

TEST_F(FieldColumnsTest, EveryTextFieldIsNamedAndLimitedByItsColumn) {
    TeamWindow team(std::nullopt);
    expectFieldsOf(team, teamRecordTable(), {"MailTo", "TType", "Region"});
    AthleteWindow athlete(std::nullopt);
    expectFieldsOf(athlete, athleteRecordTable(), {"Sex", "Group", "SubGr", "Class"});
    expectFieldsOf(athlete, athleteContactTable(), {});
    MeetWindow meet(std::nullopt);
    expectFieldsOf(meet, meetRecordTable(), {"MEET_KIND", "MTYPE", "AGEGROUPS", "OUT_DOOR"});
    CoachWindow coach(0, std::nullopt);
    expectFieldsOf(coach, coachRecordTable(), {});
}

}  // namespace
}  // namespace sk::gui
