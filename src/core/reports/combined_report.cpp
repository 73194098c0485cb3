#include "core/reports/combined_report.h"

#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/domain/report_ranking.h"
#include "core/i18n/local_string.h"
#include "core/reports/individual_result_rows.h"
#include "core/reports/report_parameters.h"
#include "core/reports/report_splits.h"

namespace sk::reports {
namespace {

TRankSelection rankSelection(const CombinedChoice& c) {
    const auto& s = c.selection;
    TRankSelection t;
    t.from = s.since;
    t.to = s.until;
    t.meetType = s.meetType;
    t.outdoor = s.outdoor;
    t.team = s.team;
    t.group = s.group;
    t.subgroup = s.subGroup;
    t.sex = s.sex;
    t.bracket = s.bracket;
    t.meet = c.meet;
    t.event = s.event;
    t.combinedEvents = true;
    t.topN = c.topN;
    return t;
}

// The person may stop a long run; true when they chose to.
bool cancelled(int done, int total) {
    if (ui().progress(GetLocalString(16160, "Building Report.  Please Wait..."), done, total)) return false;
    return askYesNo(GetLocalString(16161, "Cancel this report?"), GetLocalString(16162, "Cancel Report"));
}

}  // namespace

std::optional<RunChoice> PrepareCombinedReport(Database& teamDb, Database& reportDb, const CombinedChoice& choice,
                                               const Options& options, Date today) {
    std::optional<RunChoice> prepared;
    runProcedure("frmMultiEvent.PrintReport", [&] {
        if (!AddTRankFieldEvents(teamDb, rankSelection(choice), true)) return false;
        // Division and school year are not part of the ranking: they filter what is read back.
        ResultSelection readBack;
        readBack.division = choice.selection.division;
        readBack.schoolYear = choice.selection.schoolYear;
        readBack.includeInactive = true;
        const auto where = resultConditions(readBack, "A.Sex", true);
        auto count = teamDb.prepare("SELECT COUNT(*) FROM RESULT R INNER JOIN ATHLETE A ON A.Athlete = R.ATHLETE "
                                    "INNER JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT WHERE R.TRANK > 1000" +
                                    where.sql);
        where.bindTo(count);
        const int total = count.step() ? count.integer(0) : 0;
        auto st = teamDb.prepare(individualResultSelect() +
                                 " AND R.TRANK > 1000 AND (R.EVENT > 21 OR COALESCE(R.MultiResultID, 0) > 0)" +
                                 where.sql +
                                 (choice.byName ? " ORDER BY A.Last, A.First, R.TRANK" : " ORDER BY R.TRANK"));
        where.bindTo(st);
        const auto textCase = ReportCase::fromOptions(options);
        ScratchTable table(reportDb, "RMEETI", textCase);
        table.clear();
        emptyScratchTable(reportDb, "RSPLITS");
        IndividualResultWriter writer(teamDb, table, options, today);
        int written = 0;
        while (st.step()) {
            if (cancelled(written, total)) return false;
            writer.write(st, written + 1);
            ++written;
        }
        if (written == 0) {
            showMessage(GetLocalString(16163, "No Results to Report."));
            return false;
        }
        AddSplitsToReport(teamDb, reportDb, "RMEETI", SplitMode::Cumulative);
        RunChoice run;
        run.templateName = choice.byName ? "TFIResultsMultiName.rpt" : "TFIResultsMultiEvent.rpt";
        run.title = GetLocalString(16164, "Multi-Event Report with Sub-Events ");
        SetReportParameters(reportDb,
                            {run.title, textCase.sortByFlag(), resultTeamLine(teamDb, choice.selection),
                             choice.meet ? GetMeetLine(teamDb, *choice.meet) : std::string(),
                             periodLine(choice.selection), ""},
                            options);
        prepared = run;
        return true;
    });
    return prepared;
}

}  // namespace sk::reports
