#include <string>
#include <vector>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/backup/backup.h"
#include "core/db/database.h"
#include "core/db/sql_condition.h"
#include "core/db/transaction.h"
#include "core/domain/purge.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

constexpr std::string_view kProcedure = "frmPurge.PurgeAthletes";
constexpr std::string_view kBreak = "\r\n";

// One filter: the condition on ATHLETE it adds and its line in the question.
struct FilterClause {
    SqlCondition where;
    std::vector<std::string> lines;
};

FilterClause filterClause(Database& db, const PurgeFilters& f) {
    FilterClause c;
    if (f.team) {
        auto st = db.query("SELECT TName FROM TEAM WHERE Team = ?", *f.team);
        c.where.add(" AND ATHLETE.Team = ?", *f.team);
        c.lines.push_back(GetLocalString(14700, " Team: ") + (st.step() ? st.text(0) : std::to_string(*f.team)));
    }
    const auto code = [&](const std::string& value, std::string_view column, std::string line) {
        if (value.empty()) return;
        c.where.add(" AND ATHLETE." + std::string(column) + " = ?", value);
        c.lines.push_back(std::move(line) + value);
    };
    code(f.group, "\"Group\"", GetLocalString(14701, " Group: "));
    code(f.subgroup, "SubGr", GetLocalString(14702, " SubGroup: "));
    code(f.schoolYear, "Class", GetLocalString(14703, " School Year: "));
    if (f.lowestAge > 0) {
        c.where.add(" AND ATHLETE.Age >= ?", f.lowestAge);
        c.lines.push_back(GetLocalString(14704, " Age is older or equal to: ") + std::to_string(f.lowestAge));
    }
    if (f.highestAge > 0) {
        c.where.add(" AND ATHLETE.Age <= ?", f.highestAge);
        c.lines.push_back(GetLocalString(14705, " Age is younger or equal to: ") + std::to_string(f.highestAge));
    }
    if (f.inactiveOnly) {
        c.where.sql += " AND ATHLETE.Inactive <> 0";
        c.lines.push_back(GetLocalString(14706, " Inactive Athletes Only "));
    }
    return c;
}

// The chosen athletes, in key order.
std::vector<std::int64_t> chosenAthletes(Database& db, const SqlCondition& where) {
    auto st = db.prepare("SELECT Athlete FROM ATHLETE WHERE Athlete > 0" + where.sql + " ORDER BY Athlete");
    where.bindTo(st);
    std::vector<std::int64_t> keys;
    while (st.step()) keys.push_back(st.int64(0));
    return keys;
}

std::optional<long long> removeAthletes(Database& db, const SqlCondition& where) {
    std::vector<std::int64_t> athletes;
    if (!runStep(kProcedure, [&] { athletes = chosenAthletes(db, where); })) return std::nullopt;
    if (athletes.empty()) {
        showMessage(GetLocalString(14710, "No athletes found to match your filters."));
        return std::nullopt;
    }
    const auto progressText = GetLocalString(14711, "Removing athletes.  Please wait...");
    long long removed = 0;
    for (const auto athlete : athletes) {
        if (!ui().progress(progressText, removed, static_cast<long long>(athletes.size()))) break;
        // A relay team's own rows ("R") carry the relay's key, which may equal this athlete's.
        const bool done = runStep(kProcedure, [&] {
            Transaction transaction(db);
            db.exec("DELETE FROM RESULT WHERE ATHLETE = ? AND coalesce(I_R, '') <> 'R'", athlete);
            db.exec("DELETE FROM ENTRY WHERE Athlete = ? AND coalesce(I_R, '') <> 'R'", athlete);
            db.exec("DELETE FROM ATHLETE WHERE Athlete = ?", athlete);
            transaction.commit();
        });
        if (!done) break;
        ++removed;
    }
    ui().progress(progressText, removed, static_cast<long long>(athletes.size()));
    if (removed > 0) {
        for (const char* table : {"ATHLETE", "RESULT", "ENTRY"}) announceChange(table);
    }
    showMessage(std::to_string(removed) + GetLocalString(14712, " athletes removed."), {}, Icon::Information);
    return removed;
}

std::optional<long long> removeResults(Database& db, int keepBest, const SqlCondition& where) {
    ui().status(GetLocalString(14713, "Removing results.  Please wait..."));
    // Relay teams' results belong to no athlete, and goals are not results.
    std::string sql =
        "DELETE FROM RESULT WHERE ATHLETE > 0 AND coalesce(I_R, '') NOT IN ('R', 'G')"
        " AND ATHLETE IN (SELECT Athlete FROM ATHLETE WHERE Athlete > 0" + where.sql + ")";
    if (keepBest > 0) sql += " AND RANK > ?";
    long long removed = 0;
    const bool done = runStep(kProcedure, [&] {
        auto st = db.prepare(sql);
        const int next = where.bindTo(st);
        if (keepBest > 0) st.bind(next, keepBest);
        removed = st.execute();
    });
    ui().status({});
    if (!done) return std::nullopt;
    if (removed > 0) announceChange("RESULT");
    showMessage(std::to_string(removed) + GetLocalString(14714, " results removed."), {}, Icon::Information);
    return removed;
}

}  // namespace

std::string purgeConfirmation(Database& db, PurgeMode mode, int keepBest, const PurgeFilters& filters) {
    const auto lines = filterClause(db, filters).lines;
    const auto question = GetLocalString(14715, "Are you sure you want to continue?");
    if (mode == PurgeMode::Athletes && lines.empty())
        return GetLocalString(14716, "WARNING") + std::string(kBreak) + std::string(kBreak) +
               GetLocalString(14717, "This will remove ALL your athletes!!") + std::string(kBreak) +
               std::string(kBreak) + question;
    std::string text = GetLocalString(14718, "This procedure will ");
    if (mode == PurgeMode::Athletes)
        text += GetLocalString(14719, "Remove all Athletes");
    else if (keepBest == 0)
        text += GetLocalString(14720, "Remove ALL Results");
    else
        text += GetLocalString(14721, "Remove all but the ") + std::to_string(keepBest) +
                GetLocalString(14722, " fastest results");
    text += GetLocalString(14723, " from:");
    if (lines.empty()) text += std::string(kBreak) + GetLocalString(14724, "Everyone");
    for (const auto& line : lines) text += std::string(kBreak) + line;
    return text + std::string(kBreak) + std::string(kBreak) + question;
}

std::optional<long long> PurgeAthletes(Database& db, PurgeMode mode, int keepBest, const PurgeFilters& filters) {
    if (keepBest < 0) keepBest = 0;
    if (!askYesNo(purgeConfirmation(db, mode, keepBest, filters))) return std::nullopt;
    backup::SilentBackup();
    const auto where = filterClause(db, filters).where;
    return mode == PurgeMode::Athletes ? removeAthletes(db, where) : removeResults(db, keepBest, where);
}

}  // namespace sk
