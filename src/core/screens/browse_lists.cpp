#include "core/screens/browse_lists.h"

#include <string_view>
#include <utility>

#include "core/db/database.h"

namespace sk {
namespace {

// A query's WHERE conditions with the values bound to them.
struct Conditions {
    std::string sql;
    std::vector<Value> args;

    // Adds "AND <condition>" when `value` is not empty.
    void addText(std::string_view condition, const std::string& value) {
        if (value.empty()) return;
        sql += " AND ";
        sql += condition;
        args.emplace_back(value);
    }
    void addDate(std::string_view condition, const std::optional<Date>& value) {
        if (!value) return;
        sql += " AND ";
        sql += condition;
        args.emplace_back(toIsoText(*value));
    }
};

std::vector<BrowseRow> readRows(Database& db, const std::string& sql, const Conditions& where) {
    auto st = db.prepare(sql);
    int index = 0;
    for (const auto& arg : where.args) st.bind(++index, arg);
    std::vector<BrowseRow> rows;
    while (st.step()) {
        BrowseRow row{st.int64(0), {}};
        for (int c = 1; c < st.columnCount(); ++c) row.cells.push_back(st.value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::vector<BrowseRow> browseAthletes(Database& db, const AthleteBrowseFilter& filter) {
    Conditions where;
    where.addText("t.TCode = ?", filter.teamCode);
    where.addText("a.\"Group\" = ?", filter.group);
    where.addText("a.SubGr = ?", filter.subGroup);
    where.addText("a.Class = ?", filter.schoolYear);
    if (filter.activeOnly) where.sql += " AND COALESCE(a.Inactive, 0) = 0";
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
    Conditions where;
    where.addText("m.MTYPE = ?", filter.meetType);
    where.addDate("m.START >= ?", filter.since);
    where.addDate("m.START <= ?", filter.until);
    return readRows(db,
                    "SELECT m.MEET, m.MNAME, m.START, m.\"END\", m.MEET_KIND, m.OUT_DOOR, m.MTYPE, m.AGEGROUPS, "
                    "m.LOCATION FROM MEET m WHERE 1 = 1" + where.sql + " ORDER BY m.START DESC, m.MNAME, m.MEET",
                    where);
}

}  // namespace sk
