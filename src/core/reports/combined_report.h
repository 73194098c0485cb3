#pragma once
// The combined-events report: the team's best combined-event totals, each followed by its
// sub-events. The report ranks the selected totals (team ranks from 1001 up, each total followed by
// its sub-events) and reads them back in that order, by event or by athlete. Templates
// "TFIResultsMultiEvent.rpt" and "TFIResultsMultiName.rpt".

#include <optional>

#include "core/db/database.h"
#include "core/reports/report_run.h"
#include "core/reports/result_selection.h"

namespace sk {
struct Options;
}

namespace sk::reports {

struct CombinedChoice {
    ResultSelection selection{};        // team, group, sex, bracket, division, period, meet type, one event
    std::optional<std::int64_t> meet{}; // one meet
    int topN = 0;                       // totals per event; 0 all
    bool byName = false;                // by athlete instead of by event
};

// "Please select a Since Date." / "Please select an Until Date." come from the form; here: no rows
// gives "No Results to Report."; a cancelled run ("Cancel this report?" answered Yes) gives
// nothing.
std::optional<RunChoice> PrepareCombinedReport(Database& teamDb, Database& reportDb, const CombinedChoice& choice,
                                               const Options& options, Date today);

}  // namespace sk::reports
