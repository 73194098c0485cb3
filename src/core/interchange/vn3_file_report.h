#pragma once
// The file report: what an interchange file holds, listed through the report tables without
// changing the Team database. RPTISDIN takes one row per individual entry or result (with its
// athlete, team and meet), RPTRSDIN one per relay (with its runners); the report runs one of the
// templates of the "TFSDIF" folder.

#include <optional>

#include "core/interchange/vn3_file_check.h"
#include "core/reports/report_run.h"

namespace sk {

class Database;

enum class FileReportLayout { Athletes, IndividualByEvent, RelayByEvent, IndividualByName, RelayByName };

// Empties and fills RPTISDIN and RPTRSDIN and writes the parameter row; the report to run, or
// nothing (told) when the file holds nothing for the layout.
std::optional<reports::RunChoice> VN3Report(Database& reportDb, const vn3::CheckedFile& file, FileReportLayout layout);

}  // namespace sk
