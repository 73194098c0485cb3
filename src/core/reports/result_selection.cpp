/*
 * Turns a ResultSelection into bound SQL conditions and into the heading lines that the result
 * reports print under the title. resultConditions appends one " AND" clause per choice made, so
 * its output must follow a WHERE that already holds a condition. resultTeamLine and periodLine
 * only format text.
 */
#include "core/reports/result_selection.h"

#include "core/i18n/local_string.h"
#include "core/reports/report_parameters.h"
#include "core/reports/report_team.h"
#include "core/util/date_text.h"

namespace sk::reports {

SqlCondition resultConditions(const ResultSelection& s, const std::string& sexColumn, bool athleteCodes) {
    SqlCondition where;
    // A text choice adds its clause only when it is non-empty, so an empty string selects every
    // value.
    const auto text = [&](const std::string& sql, const std::string& value) {
        if (!value.empty()) where.add(sql, value);
    };
    if (s.team) where.add(" AND R.TEAM = ?", *s.team);
    text(" AND " + sexColumn + " = ?", s.sex);
    // Relay owners have no group, subgroup, class or inactive flag, so these clauses depend on the
    // ATHLETE A join.
    if (athleteCodes) {
        text(" AND A.\"Group\" = ?", s.group);
        text(" AND A.SubGr = ?", s.subGroup);
        text(" AND A.Class = ?", s.schoolYear);
        // This clause binds no value, and a null Inactive counts as active.
        if (!s.includeInactive) where.sql += " AND COALESCE(A.Inactive, 0) = 0";
    }
    if (s.since) where.add(" AND M.START >= ?", toIsoText(*s.since));
    if (s.until) where.add(" AND M.START <= ?", toIsoText(*s.until));
    text(" AND M.MTYPE = ?", s.meetType);
    text(" AND M.OUT_DOOR = ?", s.outdoor);
    // A distance narrows results only within a chosen event; without an event it is ignored.
    if (s.event) {
        where.add(" AND R.EVENT = ?", *s.event);
        if (s.distance) where.add(" AND R.DISTANCE = ?", std::int64_t{*s.distance});
    }
    if (s.bracket) where.add(" AND E.BRACKET = ?", *s.bracket);
    text(" AND E.DIVISION = ?", s.division);
    return where;
}

std::string resultTeamLine(Database& teamDb, const ResultSelection& s) {
    return GetTeamLine({teamName(teamDb, s.team), s.group, s.subGroup, s.schoolYear, s.division, false});
}

std::string periodLine(const std::optional<Date>& since, const std::optional<Date>& until, const std::string& meetType) {
    std::string line;
    // Parts are joined with two spaces and none goes before the first, so with no choices the line
    // is empty.
    const auto add = [&](const std::string& part) { line += (line.empty() ? "" : "  ") + part; };
    if (since) add(GetLocalString(16120, "Since: ") + mediumDateText(*since));
    if (until) add(GetLocalString(16121, "Until: ") + mediumDateText(*until));
    if (!meetType.empty()) add(GetLocalString(16122, "Meet Type: ") + meetType);
    return line;
}

}  // namespace sk::reports
