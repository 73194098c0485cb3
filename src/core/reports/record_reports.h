#pragma once
// The printed record list and standards list. Each empties and fills its scratch table (RPTRECS,
// RPTTSTD) and writes the parameter row; with nothing to print it shows its message and gives
// nothing, so that no template runs.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/db/database.h"
#include "core/reports/report_run.h"

namespace sk {
struct Options;
}

namespace sk::reports {

// The records of a list (of one bracket when given), titled "RECORDS - " with the list's name and
// kind; template "TFRecords.RPT".
std::optional<RunChoice> RecordReport(Database& teamDb, Database& reportDb, std::int64_t list,
                                      std::optional<int> bracket, const Options& options);

// The rows of a standard file, titled with its description and " STANDARDS"; template
// "TFStandards.RPT".
std::optional<RunChoice> StandardsReport(Database& teamDb, Database& reportDb, std::string_view file,
                                         const Options& options);

}  // namespace sk::reports
