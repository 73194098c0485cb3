#pragma once
// The options record: the one OPTIONS row of the open Team database, loaded into memory after
// every open and after every preference save. The rest of the program reads `options()`.
//
//   if (options().showBirth) ...
//   const auto adjustments = options().handTiming();

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/db/date.h"
#include "core/domain/age_up.h"
#include "core/domain/marks.h"

namespace sk {

class Database;

struct Options {
    std::string state;    // default state or province of new athletes and teams
    std::string citizen;  // default country code
    std::string line1, line2;  // report heading lines
    int favSex = 1;            // default sex filter
    bool rptUcase = false;     // report names in upper case
    std::string language = "English";  // report language

    bool showMI = true, showAges = true, showBirth = true, showClass = true;
    bool showFirstFirst = false, showBirthYear = false, showConversion = true, showCompNumber = false;

    // Added to hand times, in hundredths: races under 200, 200 to 400, over 400 and the Mile Run.
    std::int32_t fatUnder200 = 24, fatOver200 = 14, fatOver400 = 0;

    bool useReg1 = false, useReg2 = false;
    std::string reg1, reg2;  // labels of the two registration fields

    int noAge = 2;         // how athletes without an age are grouped
    int backupCheck = 7;   // automatic backup interval in days, 0 to 60
    int updateCheck = 7;   // update-check interval in days, 0 to 60

    bool showSprint = false;  // the short running events are called "Sprint" rather than "Dash"

    bool ageupToCurrent = false;       // ages count on sysAgeUp
    std::optional<Date> sysAgeUp;
    bool mtAgeup = false;              // meet ages count on mtDate
    std::optional<Date> mtDate;

    int useState = 0;  // the state list in use

    // Name format on reports.
    bool rptLastFirst = false, rptShowMI = false, rptFILast = false, rptFirstLI = false, rptShowPref = false;

    std::string favorite;  // favourite filter applied after open
    int labelOption = 0, labelType = 0;
    bool toScreen = true;  // reports to the screen rather than the printer
    int numCopies = 1;

    std::array<std::string, 8> cusPrompt;    // labels of the custom athlete fields
    std::array<std::string, 3> phonePrompt;  // labels of the three phone columns

    std::string ageGrouping;             // "O" open, "A" age groups, "D" age divisions
    std::int32_t dashDistance = 400;     // longest race that is a Dash
    std::string version;                 // program version that last wrote the row
    bool showAverageKilo = false;        // show the average time per kilometre
    bool autoScore = false;              // combined-event points computed as sub-event marks are stored
    std::array<std::string, 5> stan;     // standard lists chosen for reports
    std::string defCity, defZip;
    std::string importDir, exportDir, backupDir, reportDir, lastDir, defaultDir;

    HandTimingAdjustments handTiming() const { return {fatUnder200, fatOver200, fatOver400}; }
    AgeUpOptions ageUp() const { return {ageupToCurrent, sysAgeUp, mtAgeup, mtDate}; }
    // The name of the short running events: "Sprint" or "Dash".
    std::string dashLabel() const;
};

// A record before any database was loaded: the values of a new database's row, with the labels
// of the custom fields and phone columns in the interface language.
Options defaultOptions();

// The options record of the open database.
Options& options();

// Loads the record from OPTIONS, adding the row of a new database first when the table is empty.
// A field the table lacks leaves its value in the record as it was; an empty Language reads as
// "English"; a Version other than the program's is replaced by the program's. Failures go to
// error reporting; false when the load was left.
bool GetOptions(Database& db);

// Reads the working folders (ImportDir, ExportDir, BackupDir, ReportDir, LastDir, DefaultDir) into
// the record.
bool LoadDirectories(Database& db);

// Writes OPTIONS.LastDir and keeps it in the record. A failure says "Problem saving your last used
// export directory " with the reason; false then.
bool SaveLastDirectory(Database& db, const std::string& folder);

}  // namespace sk
