/*
 * Builds the goals report: it clears the RMEETI and RSPLITS scratch tables, writes one RMEETI row
 * per goal result of each chosen athlete, replaces that row's CONVERTED text with the athlete's
 * best mark in the goal's event, then names the template and writes the parameter row. `prepared`
 * is set only at the end of the procedure, so it stays empty when no athlete has a goal.
 */
#include "core/reports/goals_report.h"

#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/reports/individual_result_rows.h"
#include "core/reports/report_parameters.h"
#include "core/screens/goals.h"

namespace sk::reports {

std::optional<RunChoice> PrintGoalReport(Database& teamDb, Database& reportDb, const std::vector<std::int64_t>& athletes,
                                         const Options& options, Date today) {
    std::optional<RunChoice> prepared;
    runProcedure("frmGoals.PrintGoalReport", [&] {
        ScratchTable table(reportDb, "RMEETI", ReportCase::fromOptions(options));
        table.clear();
        emptyScratchTable(reportDb, "RSPLITS");
        auto st = teamDb.prepare(individualResultSelect("G") + " AND R.ATHLETE = ? ORDER BY R.EVENT, R.DISTANCE, R.SCORE");
        IndividualResultWriter writer(teamDb, table, options, today);
        int count = 0;
        for (const auto athlete : athletes) {
            // The one prepared statement is reused for every athlete, so it is reset before the
            // next athlete's id is bound.
            st.reset();
            st.bind(1, athlete);
            while (st.step()) {
                // `count` runs across all athletes, so the rows are numbered 1, 2, 3 and on
                // without restarting per athlete.
                const auto goal = writer.set(st, ++count);
                // The best mark beside the goal, in place of the goal's converted mark.
                table.set("CONVERTED", bestMarkText(teamDb, athlete, {0, goal.event, goal.distance, goal.unit, {}, {}}));
                writer.add();
            }
        }
        if (count == 0) {
            showMessage(GetLocalString(16190, "No Goals to Report."));
            return false;
        }
        RunChoice run;
        run.templateName = "TFGoals.rpt";
        run.title = GetLocalString(16191, "Goals Report");
        SetReportParameters(reportDb, {run.title, ReportCase::fromOptions(options).sortByFlag(), "", "", "", ""},
                            options);
        prepared = run;
        return true;
    });
    return prepared;
}

}  // namespace sk::reports
