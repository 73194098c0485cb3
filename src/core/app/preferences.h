#pragma once
// Saving the preference screens: the system preferences (with the data rewrites some changes
// call for) and the report preferences. Each takes the record as the screen edited it (a copy of
// `options()` with the person's changes), writes the options row and reloads the record.

#include "core/app/options.h"

namespace sk {

class Database;

struct SavedPreferences {
    // False when a check refused the save (its message was shown) or the write failed; the row
    // is then unchanged and the screen stays open.
    bool saved = false;
    // The dash distance or the hand-timing adjustments rewrote stored results, which were then
    // re-ranked.
    bool resultsRewritten = false;
};

// Checks the system preferences in order (default country, update and backup intervals of 0 to
// 60 days, age-up dates, age grouping), then asks about a changed dash distance (Yes reclassifies
// every flat race, No keeps the old distance) and changed hand-timing adjustments (Yes recalculates
// every hand-timed result's key), writes the row and reloads the record. A newly chosen country
// that has a state list of its own makes that list the active one ("State Codes set to ...").
SavedPreferences SaveOptions(Database& db, Options edited);

// The system preferences screen cannot be left while the database has no age grouping: "You can
// not cancel from this from without at least setting the Age Grouping." Returns true when it may.
bool mayLeaveSystemPreferences();

// Writes the report preferences (heading lines, name formats, what reports show, copies, screen or
// printer, label type, the dash label) and reloads the record. A failure shows "Error: " and the
// reason.
bool SaveReportPreferences(Database& db, const Options& edited);

// Writes the working folders (import, export, backup, report and default). Each folder named must
// exist and fit its column: a refusal names the folder and writes nothing.
bool SaveDirectoryPreferences(Database& db, Options edited);

// Writes the registration fields (whether each is used, and its name), the wording of the sexes
// and the captions of the three phone columns. A used registration field needs a name; a blank
// phone caption is saved as its default.
bool SaveRegistrationPreferences(Database& db, Options edited);

}  // namespace sk
