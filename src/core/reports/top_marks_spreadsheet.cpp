/*
 * Builds the spreadsheet form of a top marks list in two passes over RMEETI. The first pass
 * numbers the distinct events (code, distance, distance text, event specification) in sorted order
 * and keeps headings for the first kSpreadSheetEvents of them. The second pass walks the marks
 * athlete by athlete and writes one RSPREAD row per athlete, with one mark cell per numbered
 * event. The row being built stays in the ScratchTable between set calls and is written by add
 * when the athlete changes or the rows run out.
 */
#include "core/reports/top_marks_spreadsheet.h"

#include <map>
#include <tuple>

#include "core/reports/report_name.h"
#include "core/reports/scratch_table.h"

namespace sk::reports {

int LoadReportTableSpreadSheet(Database& reportDb, const ReportCase& textCase, bool withStandards) {
    using EventKey = std::tuple<int, std::int64_t, std::string, std::string>;  // code, distance, text, spec
    // The grouping makes each key distinct, so each emplace adds one entry, and the size before
    // the insert becomes the column number: the first group is column 0, the second column 1, and
    // so on.
    std::map<EventKey, int> columns;
    std::vector<std::pair<std::string, std::string>> headings;  // distance and event of each column
    {
        auto st = reportDb.query("SELECT INTEVENT, INTDIST, COALESCE(DISTANCE, ''), COALESCE(EV_SPEC, ''), MAX(EVENT) "
                                 "FROM RMEETI GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
        // Events past the 22nd in key order get no column, so their marks are skipped in the
        // second pass.
        while (st.step() && static_cast<int>(columns.size()) < kSpreadSheetEvents) {
            columns.emplace(EventKey{st.integer(0), st.int64(1), st.text(2), st.text(3)},
                            static_cast<int>(columns.size()));
            // Each heading holds the distance text, then the largest EVENT text of the group
            // joined by a space to its specification.
            headings.emplace_back(st.text(2), joinNonEmpty({st.text(4), st.text(3)}, " "));
        }
    }
    ScratchTable sheet(reportDb, "RSPREAD", textCase);
    // RSPREAD is emptied first so that rows of an earlier report do not remain.
    sheet.clear();
    // ATHLETE follows the names so that two athletes with the same name never interleave. Within
    // one event, rows come in CONVT order, so the first row seen is the one kept.
    auto st = reportDb.query("SELECT ATHLETE, AGE, LAST, FIRST, INITIAL, SEX, INACTIVE, LO_HI, CLASS, NAME, MEETSTART, "
                             "AGEGROUP, INTEVENT, INTDIST, COALESCE(DISTANCE, ''), COALESCE(EV_SPEC, ''), EVENT, SCORE, "
                             "MISC FROM RMEETI ORDER BY LAST, FIRST, ATHLETE, INTEVENT, INTDIST, CONVT");
    // At -1 no athlete has been started yet, so the first call to finish writes nothing.
    std::int64_t athlete = -1;
    std::vector<bool> filled(kSpreadSheetEvents, false);
    int count = 0;
    const auto finish = [&] {
        if (athlete >= 0) sheet.add();
    };
    while (st.step()) {
        // A new athlete: write the previous athlete's row, clear the filled flags, then take the
        // identity columns from this first row.
        if (st.int64(0) != athlete) {
            finish();
            athlete = st.int64(0);
            std::fill(filled.begin(), filled.end(), false);
            ++count;
            sheet.set("AGE", st.value(1)).set("LAST", st.value(2)).set("FIRST", st.value(3)).set("INITIAL", st.value(4));
            sheet.set("SEX", st.value(5)).set("INACTIVE", st.value(6)).set("LO_HI", st.value(7)).set("CLASS", st.value(8));
            sheet.set("NAME", st.value(9)).set("MEETSTART", st.value(10)).set("AGEGROUP", st.value(11));
            // Every row repeats all the headings, so the template can print them from any row.
            for (std::size_t k = 0; k < headings.size(); ++k)
                sheet.set("Dis" + std::to_string(k), headings[k].first).set("EV" + std::to_string(k), headings[k].second);
        }
        const auto column = columns.find(EventKey{st.integer(12), st.int64(13), st.text(14), st.text(15)});
        // Skips marks of events without a column and every later, lower-ranked mark of an event
        // already filled.
        if (column == columns.end() || filled[static_cast<std::size_t>(column->second)]) continue;
        filled[static_cast<std::size_t>(column->second)] = true;
        const std::string k = std::to_string(column->second);
        sheet.set("F" + k, st.text(17));
        // MISC goes into Std<k> only when standards were asked for.
        if (withStandards) sheet.set("Std" + k, st.text(18));
    }
    // Writes the last athlete's row. With no rows at all, athlete stays -1, nothing is added and 0
    // is returned.
    finish();
    return count;
}

}  // namespace sk::reports
