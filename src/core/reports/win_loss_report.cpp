/*
 * Prepares the meet win/loss report. It builds a filter on the team database's MEET table from the
 * choice, then copies each matching meet into the report database's MEET table, with the meet type
 * and kind turned into printed text. Finally it sets the report parameters. All of the work runs
 * through runProcedure; the lambda returns false when no meet was copied, and prepared is filled
 * only on success. widenMeetCopy must run before the copy so the report table can hold long meet
 * type descriptions.
 */
#include "core/reports/win_loss_report.h"

#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/db/sql_condition.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_parameters.h"
#include "core/reports/result_selection.h"
#include "core/reports/scratch_table.h"

namespace sk::reports {
namespace {

using Sex = WinLossChoice::Sex;
using Order = WinLossChoice::Order;

// The place column read for the chosen sex. The copy always stores it in MEET_PLACE, so the
// template reads a single column.
std::string placeColumn(Sex sex) {
    switch (sex) {
    case Sex::Men: return "MEET_PLACE_MEN";
    case Sex::Women: return "MEET_PLACE_WOMEN";
    case Sex::Combined: break;
    }
    return "MEET_PLACE";
}

// Each order has a second column to break ties between meets.
std::string orderClause(Order order) {
    switch (order) {
    case Order::DateDescending: return " ORDER BY START DESC, MNAME";
    case Order::Name: return " ORDER BY MNAME, START";
    case Order::DateAscending: break;
    }
    return " ORDER BY START, MNAME";
}

// The meet type's description from CODE (type 3), else the code itself.
std::string meetTypeText(Database& db, const std::string& type) {
    // Desc is quoted because it is an SQL keyword, and Abbr is trimmed so padded codes still
    // match. An empty description falls back to the code.
    auto st = db.query("SELECT \"Desc\" FROM CODE WHERE TRIM(Abbr) = ? AND Type = 3", type);
    if (st.step() && !st.text(0).empty()) return st.text(0);
    return type;
}

std::string sortLine(const WinLossChoice& c) {
    std::string line;
    if (c.sex == Sex::Men) line += GetLocalString(16140, " for Men Only");
    if (c.sex == Sex::Women) line += GetLocalString(16141, " for Women Only");
    // " (by " is opened here, and each order's text closes the parenthesis.
    line += GetLocalString(16142, " (by ");
    switch (c.order) {
    case Order::DateAscending: return line + GetLocalString(16143, "Date Ascending)");
    case Order::DateDescending: return line + GetLocalString(16144, "Date Descending)");
    case Order::Name: break;
    }
    return line + GetLocalString(16145, "Name)");
}

std::string selectionLine(const WinLossChoice& c) {
    // The period and meet type line comes first; the meet kind follows, after two spaces when the
    // line already has text.
    std::string line = periodLine(c.since, c.until, c.meetType);
    if (!c.meetKind.empty())
        line += (line.empty() ? "" : "  ") + GetLocalString(16149, "Meet Kind: ") + meetKindText(c.meetKind);
    return line;
}

// A report database made before the report copy of MEET was widened has the narrow columns:
// the table holds nothing lasting, so it is made again.
void widenMeetCopy(Database& reportDb) {
    // A missing size counts as 0, so the table is rebuilt. Nothing is lost, since the copy clears
    // it anyway.
    if (reportDb.textFieldSize("MEET", "MTYPE").value_or(0) >= kMeetTypeTextSize) return;
    reportDb.exec("DROP TABLE MEET");
    reportDb.createTable(reportTable("MEET").def);
}

}  // namespace

std::string meetKindText(const std::string& kind) {
    if (kind == "R") return "RR";
    if (kind == "C") return "CC";
    return "T&F";
}

std::optional<RunChoice> PrepareWinLossReport(Database& teamDb, Database& reportDb, const WinLossChoice& choice,
                                              const Options& options) {
    std::optional<RunChoice> prepared;
    runProcedure("frmMeetWinLoss.PrintReport", [&] {
        SqlCondition where;
        // Each filter adds a placeholder, and bindTo binds the values in the same order. Dates are
        // bound as ISO text, which sorts in date order.
        if (choice.since) where.add(" AND START >= ?", toIsoText(*choice.since));
        if (choice.until) where.add(" AND START <= ?", toIsoText(*choice.until));
        if (!choice.meetType.empty()) where.add(" AND MTYPE = ?", choice.meetType);
        if (!choice.meetKind.empty()) where.add(" AND MEET_KIND = ?", choice.meetKind);
        if (!choice.outdoor.empty()) where.add(" AND OUT_DOOR = ?", choice.outdoor);
        const auto place = placeColumn(choice.sex);
        // Only meets with a place for the chosen sex and at least one team are taken. MEET > 0
        // leaves out the key-0 row.
        auto st = teamDb.prepare("SELECT MNAME, START, \"END\", AGEUP, SINCE, OUT_DOOR, LOCATION, TEAMS_IN, " + place +
                                 ", MTYPE, MEET_KIND FROM MEET WHERE MEET > 0" + where.sql + " AND " + place +
                                 " > 0 AND TEAMS_IN > 0" + orderClause(choice.order));
        where.bindTo(st);
        const auto textCase = ReportCase::fromOptions(options);
        widenMeetCopy(reportDb);
        ScratchTable meets(reportDb, "MEET", textCase);
        meets.clear();
        int count = 0;
        while (st.step()) {
            // A false from progress stops the copy, so only the meets copied so far remain.
            if (!ui().progress(GetLocalString(16150, "Copying meets..."), count, 0)) break;
            meets.set("MNAME", st.text(0))
                .set("START", st.date(1))
                .set("END", st.date(2))
                .set("AGEUP", st.date(3))
                .set("SINCE", st.date(4))
                .set("OUT_DOOR", st.text(5))
                .set("LOCATION", st.text(6))
                .set("TEAMS_IN", st.int64(7))
                .set("MEET_PLACE", st.int64(8))
                .set("MTYPE", meetTypeText(teamDb, st.text(9)))
                .set("MEET_KIND", meetKindText(st.text(10)))
                .add();
            ++count;
        }
        // With no meets, the message is shown and prepared stays empty; the same happens when the
        // copy is cancelled before the first meet.
        if (count == 0) {
            showMessage(GetLocalString(16151, "No Meets for current selection criteria."));
            return false;
        }
        RunChoice run;
        run.templateName = "TFMeetWinLoss.RPT";
        run.title = GetLocalString(16152, "Meet Win/Loss Report");
        // The parameters are the title, the upper-case flag, the sort line, an empty entry, the
        // selection line and an empty entry.
        SetReportParameters(reportDb, {run.title, textCase.sortByFlag(), sortLine(choice), "", selectionLine(choice), ""},
                            options);
        prepared = run;
        return true;
    });
    return prepared;
}

}  // namespace sk::reports
