#pragma once
// The splits of the results a report prints, one RSPLITS row per result.

#include <string_view>

#include "core/db/database.h"
#include "core/reports/report_case.h"

namespace sk::reports {

enum class SplitMode {
    Cumulative,  // each column the time at that split, as stored
    Interval,    // each column the time since the split before (the first as stored)
};

// For every split key (`SPLIT` column above 0) of the scratch table `resultsTable` (RMEETI,
// RMEETR, RTT4ONE) that has no RSPLITS row yet, reads the result's splits from the Team
// database in split order and writes one RSPLITS row: SPLITID the key, F(0), F(1), ... the splits
// as times. At most 33 splits are carried. Returns the number of rows written.
int AddSplitsToReport(Database& teamDb, Database& reportDb, std::string_view resultsTable, SplitMode mode);

}  // namespace sk::reports
