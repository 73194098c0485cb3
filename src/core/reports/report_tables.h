#pragma once
// The scratch tables of the report database as data: each report empties the tables it uses, fills
// them and hands them to a template. They hold no lasting data, so every text column accepts the
// empty string and whole numbers start at 0.

#include <string_view>
#include <vector>

#include "core/db/table_def.h"

namespace sk::reports {

struct ReportTable {
    TableDef def;
    // The name used in messages about the table ("Report Athlete Information").
    std::string_view description;
};

// The 26 tables in the order the check of the report database creates them.
const std::vector<ReportTable>& reportTables();

// One table by name (any letter case); throws std::out_of_range for a name that is not a scratch
// table.
const ReportTable& reportTable(std::string_view name);

// The most splits a result carries into a report (`RSPLITS` columns F(0) to F(32)).
inline constexpr int kMaxReportSplits = 33;

// The width of MTYPE in the report copy of MEET: a code's description.
inline constexpr int kMeetTypeTextSize = 30;

}  // namespace sk::reports
