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

// The report of the entries the last entries import could not place (RPTENTIMP), titled "Entry
// Import Exceptions": writes the parameter row and gives the report to run.
reports::RunChoice EntryImportExceptions(Database& reportDb);

}  // namespace sk
