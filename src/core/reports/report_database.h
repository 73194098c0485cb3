#pragma once
// The report database: a file of scratch tables in the program home's Reports folder. Reports fill
// its tables and hand them to a template; it holds no lasting data, so a file that cannot be opened
// is built again rather than blocking reports.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/database.h"

namespace sk::reports {

inline constexpr std::string_view kReportFolder = "Reports";
inline constexpr std::string_view kReportDatabaseFile = "RODazovor.MDB";
// The name a newly created file is compacted into before it takes the place of the first one.
inline constexpr std::string_view kCompactedReportFile = "TFNEWRPT.MDB";
// The report file of an older release, deleted by the database repair.
inline constexpr std::string_view kOldReportFile = "SKReports.MDB";
// The reference file IMPRULES is filled from when it is created.
inline constexpr std::string_view kImportRulesFile = "skimprul.txt";

std::filesystem::path reportFolder();
std::filesystem::path reportDatabasePath();

// What a check did, for the start-up's log and for tests.
struct ReportDatabaseCheck {
    std::vector<std::string> createdTables;  // in the order they were created
    bool compacted = false;                  // the file was new and has been compacted
};

// Shows "Checking Report tables...", opens the report database (creating it when missing or when
// the file cannot be opened: damaged, held by another program, not a database) and creates each
// scratch table it lacks, in catalogue order; IMPRULES is filled from skimprul.txt right after it
// is created. A table that cannot be created is reported ("Problem Creating the ... Table" and
// the engine's text) and the check goes on. A file created in this run is then compacted under
// kCompactedReportFile, which takes its place, and opened again. Nothing, after "Error checking
// Report Tables", when the file cannot be opened or created at all.
std::optional<Database> CheckReportTables(ReportDatabaseCheck* outcome = nullptr);

// Fills IMPRULES from skimprul.txt (reason letter, description). False, after "Required
// skimprul.txt file not found.", when the file is missing.
bool LoadImportRules(Database& reportDb);

// Empties the scratch tables the main window leaves behind when the program ends.
void EmptyScratchTablesAtExit(Database& reportDb);

// The reset the database repair runs: closes the session's report database, deletes the report
// file of an older release, and checks the report database again.
bool ResetReportDatabase();

}  // namespace sk::reports
