/*
 * Builds the rows of the athlete, team and meet browsers. Each filter value that is set adds one "
 * AND ... = ?" clause and its value to a SqlCondition. That SQL is spliced after "WHERE 1 = 1",
 * and readRows binds the collected values and turns each result row into a key and cells. The
 * SELECT lists must therefore keep the order of the header's column enums.
 */
#include "core/screens/browse_lists.h"

#include <string_view>

#include "core/db/database.h"
#include "core/db/sql_condition.h"

namespace sk {
namespace {

// Adds " AND <condition>" with its value when the value is set.
void addText(SqlCondition& where, std::string_view condition, const std::string& value) {
    // An empty string means no filter on that column, so an empty team code selects every athlete.
    if (!value.empty()) where.add(condition, value);
}
void addDate(SqlCondition& where, std::string_view condition, const std::optional<Date>& value) {
    // The date is bound as its ISO text, so the meet's START is compared against that text.
    if (value) where.add(condition, toIsoText(*value));
}

std::vector<BrowseRow> readRows(Database& db, const std::string& sql, const SqlCondition& where) {
    auto st = db.prepare(sql);
    where.bindTo(st);
    std::vector<BrowseRow> rows;
    while (st.step()) {
        // Column 0 is the key, and every later column becomes a cell in SELECT order.
        BrowseRow row{st.int64(0), {}};
        for (int c = 1; c < st.columnCount(); ++c) row.cells.push_back(st.value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::vector<BrowseRow> browseAthletes(Database& db, const AthleteBrowseFilter& filter) {
    SqlCondition where;
    addText(where, " AND t.TCode = ?", filter.teamCode);
    addText(where, " AND a.\"Group\" = ?", filter.group);
    addText(where, " AND a.SubGr = ?", filter.subGroup);
    addText(where, " AND a.Class = ?", filter.schoolYear);
    // A null Inactive counts as active.
    if (filter.activeOnly) where.sql += " AND COALESCE(a.Inactive, 0) = 0";
    // The left join keeps athletes with no team, whose team code cell is then null. The trailing
    // a.Athlete fixes the order of athletes with identical names.
    return readRows(db,
                    "SELECT a.Athlete, a.Last, a.First, a.Initial, a.Sex, t.TCode, a.\"Group\", a.SubGr, a.Class, "
                    "a.Birth, a.ID_NO, COALESCE(a.Inactive, 0) FROM ATHLETE a LEFT JOIN TEAM t ON t.Team = a.Team "
                    "WHERE 1 = 1" + where.sql + " ORDER BY a.Last, a.First, a.Initial, a.Athlete",
                    where);
}

std::vector<BrowseRow> browseTeams(Database& db) {
    return readRows(db,
                    "SELECT t.Team, t.TCode, t.TName, t.Short, t.TType, t.Region, t.TCity, t.TState, "
                    "(SELECT COUNT(*) FROM ATHLETE a WHERE a.Team = t.Team) FROM TEAM t ORDER BY t.TCode, t.Team",
                    {});
}

std::vector<BrowseRow> browseMeets(Database& db, const MeetBrowseFilter& filter) {
    SqlCondition where;
    addText(where, " AND m.MTYPE = ?", filter.meetType);
    addDate(where, " AND m.START >= ?", filter.since);
    addDate(where, " AND m.START <= ?", filter.until);
    return readRows(db,
                    "SELECT m.MEET, m.MNAME, m.START, m.\"END\", m.MEET_KIND, m.OUT_DOOR, m.MTYPE, m.AGEGROUPS, "
                    "m.LOCATION FROM MEET m WHERE 1 = 1" + where.sql + " ORDER BY m.START DESC, m.MNAME, m.MEET",
                    where);
}

}  // namespace sk
