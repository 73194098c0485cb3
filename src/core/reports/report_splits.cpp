/*
 * Fills RSPLITS for a report by collecting the split keys a results scratch table names, reading
 * each key's splits from the Team database and writing them as formatted times, one row per key.
 */
#include "core/reports/report_splits.h"

#include <set>

#include "core/domain/marks.h"
#include "core/reports/report_tables.h"
#include "core/reports/scratch_table.h"

namespace sk::reports {

int AddSplitsToReport(Database& teamDb, Database& reportDb, std::string_view resultsTable, SplitMode mode) {
    // The set keeps each key once and visits the keys in ascending order.
    std::set<std::int64_t> keys;
    {
        auto st = reportDb.prepare("SELECT DISTINCT SPLIT FROM " + quoteName(reportTable(resultsTable).def.name) +
                                   " WHERE SPLIT > 0 AND SPLIT NOT IN (SELECT SPLITID FROM RSPLITS)");
        while (st.step()) keys.insert(st.int64(0));
    }
    ScratchTable rows(reportDb, "RSPLITS", ReportCase{});
    for (const auto key : keys) {
        auto splits = teamDb.query("SELECT Split FROM SPLITS WHERE SplitID = ? ORDER BY SplitIndex", key);
        rows.set("SPLITID", key);
        std::int64_t previous = 0;
        for (int n = 0; n < kMaxReportSplits && splits.step(); ++n) {
            const std::int64_t split = splits.int64(0);
            // Interval mode subtracts the split before: stored splits 30, 65 and 100 show as 30,
            // 35 and 35, and the first one is shown as stored because previous starts at 0.
            const std::int64_t shown = mode == SplitMode::Interval ? split - previous : split;
            rows.set("F(" + std::to_string(n) + ")", FormatTime(shown, false));
            previous = split;
        }
        rows.add();
    }
    return static_cast<int>(keys.size());
}

}  // namespace sk::reports
