#pragma once
// The import of interchange files into the open Team database: results and rosters (`VN3Import`),
// the entries of one meet (`VN3ImportEntries`), the athletes of a swimming roster
// (`VN3SwimmingImport`) and the read-only file report (`VN3Report`, vn3_file_report.h). Every
// import starts from the lines the file check accepted and walks them once, record by record
// (vn3_import_records.h); the stores of vn3_import_store.h find or add the rows. The whole import
// is one transaction, committed at its end, when the person stops it, and after a record it could
// not store (that record's rows are undone, what was stored before it stays). Lines that are not
// imported are written to "IMPERR.LOG" in the program home, emptied at the start of each import.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"
#include "core/interchange/vn3_file_check.h"

namespace sk {

class Database;

// The choices of the import dialog.
struct ImportOptions {
    bool overwriteAthletes = false;    // an athlete found in the database takes the file's values
    bool overwriteGroups = false;      // ... and also its group, subgroup and school year
    bool competitorNumbers = false;    // store the file's competitor numbers
    bool addNewAthletes = true;        // entries import: athletes not in the database are added
    std::int64_t rosterTeam = 0;       // roster import: the team every athlete joins (0: the file's)
    std::optional<Date> from;          // meets starting before this date are skipped
    std::optional<Date> thru;          // meets starting after this date are skipped
    bool replaceResults = false;       // a result already stored is overwritten
};

enum class ImportMode { Results, Roster };

// What an import did, for the dialog's counts.
struct ImportSummary {
    bool complete = false;             // every line was handled (not stopped, no record error)
    long long meetsAdded = 0, teamsAdded = 0, coaches = 0;
    long long athletesAdded = 0, athletesUpdated = 0;
    long long resultsAdded = 0, resultsReplaced = 0, resultsKept = 0;
    long long relays = 0;
    long long entries = 0, relayEntries = 0, entriesRefused = 0;
    long long linesNotImported = 0;    // the lines written to "IMPERR.LOG"
    bool viewExceptions = false;       // the person asked to see the exception report
    std::vector<std::int64_t> meets;   // the meets that received results or entries
};

// The exception log of the last import: "IMPERR.LOG" in the program home.
std::filesystem::path importLogFile();

// Results and rosters. In roster mode only teams, coaches and athletes are stored.
ImportSummary VN3Import(Database& db, const vn3::CheckedFile& file, const std::filesystem::path& path,
                        ImportMode mode, const ImportOptions& options);

// The athletes of a swimming roster file (130-column lines).
ImportSummary VN3SwimmingImport(Database& db, const vn3::CheckedFile& file, const std::filesystem::path& path,
                                const ImportOptions& options);

// The entries of one meet file; entries that cannot be placed become rows of the report table
// RPTENTIMP, which the exception report "Entry Import Exceptions" prints.
ImportSummary VN3ImportEntries(Database& db, const vn3::CheckedFile& file, const std::filesystem::path& path,
                               const ImportOptions& options);

// What the dialog shows of a checked file before the import: the origin ("<owner>   version: <v>
// on <date> <time>") and the contents ("Meet Entries", "Team Roster", a results kind, with counts).
struct FileDescription {
    std::string origin;
    std::string contents;
};
FileDescription describeImportFile(const vn3::CheckedFile& file);

}  // namespace sk
