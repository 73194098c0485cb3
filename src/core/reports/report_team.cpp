/*
 * Gives a report its chosen team: the team's display name from the Team database, and a copy of
 * its TEAM row in the report database's TEAM scratch table.
 */
#include "core/reports/report_team.h"

#include "core/reports/scratch_table.h"

namespace sk::reports {

std::string teamName(Database& teamDb, const std::optional<std::int64_t>& team) {
    if (!team) return {};
    auto st = teamDb.query("SELECT TName, TCode FROM TEAM WHERE Team = ?", *team);
    if (!st.step()) return {};
    // A team with an empty TName falls back to its TCode.
    return st.text(0).empty() ? st.text(1) : st.text(0);
}

void copyTeamToReport(Database& teamDb, Database& reportDb, std::int64_t team, const ReportCase& textCase) {
    ScratchTable copy(reportDb, "TEAM", textCase);
    // The table is cleared before the lookup, so a team not on file leaves the table empty.
    copy.clear();
    auto st = teamDb.query("SELECT * FROM TEAM WHERE Team = ?", team);
    if (!st.step()) return;
    for (int column = 0; column < st.columnCount(); ++column) copy.set(st.columnName(column), st.value(column));
    copy.add();
}

}  // namespace sk::reports
