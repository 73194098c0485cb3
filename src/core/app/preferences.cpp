#include "core/app/preferences.h"

#include <exception>
#include <filesystem>
#include <string>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options_columns.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/dash_run.h"
#include "core/domain/hand_time_keys.h"
#include "core/domain/ranking.h"
#include "core/i18n/local_string.h"
#include "core/schema/state_lists.h"
#include "core/schema/team_tables.h"
#include "core/util/trim.h"
#include "core/util/utf8.h"

namespace sk {
namespace {

bool refuse(const std::string& message) {
    showMessage(message);
    return false;
}

bool refuseWithoutAgeGrouping() {
    return refuse(GetLocalString(7425, "You can not cancel from this from without at least setting the Age Grouping."));
}

// The checks that refuse a save, in the order the screen makes them.
bool passesChecks(const Options& edited) {
    if (edited.citizen.empty()) return refuse(GetLocalString(7420, "Please select a default Country."));
    if (edited.updateCheck < 0 || edited.updateCheck > 60)
        return refuse(GetLocalString(7421, "Range for Update Check is 0 to 60."));
    if (edited.backupCheck < 0 || edited.backupCheck > 60)
        return refuse(GetLocalString(7422, "Range for Backup Check is 0 to 60."));
    if (edited.ageupToCurrent && !edited.sysAgeUp)
        return refuse(GetLocalString(7423, "Please select a System Ageup Date"));
    if (edited.mtAgeup && !edited.mtDate) return refuse(GetLocalString(7424, "Please select a Meet Ageup Date"));
    if (edited.ageGrouping.empty()) return refuseWithoutAgeGrouping();
    return true;
}

bool handTimingChanged(const Options& before, const Options& after) {
    return before.fatUnder200 != after.fatUnder200 || before.fatOver200 != after.fatOver200 ||
           before.fatOver400 != after.fatOver400;
}

bool askRecalculateHandTimes() {
    return askYesNo(GetLocalString(7426, "Recalculate converted times on all hand-timed results ?") + "\r\n" +
                    GetLocalString(7427, "This will also rerank your results."));
}

constexpr std::string_view kSaveProcedure = "frmSysPrefs.SaveOptions";

// Makes the state list of a newly chosen country the active one and records which list is used.
void switchStateListFor(Database& db, const std::string& country) {
    const auto list = schema::stateListForCountry(country);
    Database* systemDb = session().systemDb();
    if (!list || !systemDb || !schema::switchStateList(*systemDb, *list)) return;
    runStep(kSaveProcedure, [&] { db.exec("UPDATE OPTIONS SET UseState = ?", static_cast<int>(*list)); });
    showMessage(GetLocalString(7428, "State Codes set to ") + country, {}, Icon::Information);
}

// Writes the columns one screen edits and reloads the record; a failure shows "Error: " and the
// reason.
bool savePreferenceColumns(Database& db, const Options& edited, OptionWriter writer) {
    try {
        writeOptionColumns(db, edited, writer);
    } catch (const std::exception& e) {
        showMessage(GetLocalString(7429, "Error: ") + e.what());
        return false;
    }
    return announceIf(GetOptions(db), "OPTIONS");
}

// A folder the directory preferences may keep: blank (none chosen), or an existing folder whose
// name fits the column.
bool acceptableFolder(const std::string& folder, std::string_view column) {
    if (folder.empty()) return true;
    const auto size = static_cast<std::size_t>(schema::storedTextSize("OPTIONS", column));
    if (size > 0 && utf8Length(folder) > size)
        return refuse(GetLocalString(7560, "This folder name is too long to be kept:") + "\r\n" + folder + "\r\n" +
                      GetLocalString(7561, "A folder name can have at most ") + std::to_string(size) +
                      GetLocalString(7562, " characters."));
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::u8path(folder), error))
        return refuse(GetLocalString(7563, "This folder does not exist:") + "\r\n" + folder);
    return true;
}

}  // namespace

SavedPreferences SaveOptions(Database& db, Options edited) {
    SavedPreferences outcome;
    if (!passesChecks(edited)) return outcome;
    const Options before = options();

    // The rewrites are asked for only once every check has passed, so that a refused save leaves
    // the stored data as it was. A dash distance that was not applied to the data is not kept;
    // one that was is written at once, whatever becomes of the rest of the save.
    if (edited.dashDistance != before.dashDistance) {
        if (ChangeDashDistance(db, before.dashDistance, edited.dashDistance)) {
            outcome.resultsRewritten = true;
            runStep(kSaveProcedure, [&] { db.exec("UPDATE OPTIONS SET DashDistance = ?", edited.dashDistance); });
        } else {
            edited.dashDistance = before.dashDistance;
        }
    }
    const bool recalculate = handTimingChanged(before, edited) && askRecalculateHandTimes();

    outcome.saved = runProcedure(kSaveProcedure, [&] {
        Transaction transaction(db);
        writeOptionColumns(db, edited, OptionWriter::SystemPreferences);
        if (recalculate) RecalculateHandTimedKeys(db, edited.handTiming());
        transaction.commit();
        return true;
    });
    if (outcome.saved) {
        outcome.resultsRewritten = outcome.resultsRewritten || recalculate;
        if (edited.citizen != before.citizen) switchStateListFor(db, edited.citizen);
    }
    if (outcome.resultsRewritten) ReRankAll(db);
    GetOptions(db);
    announceIf(outcome.saved, "OPTIONS");
    announceIf(outcome.resultsRewritten, "RESULT");
    return outcome;
}

bool mayLeaveSystemPreferences() { return !options().ageGrouping.empty() || refuseWithoutAgeGrouping(); }

bool SaveReportPreferences(Database& db, const Options& edited) {
    return savePreferenceColumns(db, edited, OptionWriter::ReportPreferences);
}

bool SaveDirectoryPreferences(Database& db, Options edited) {
    for (const auto& column : optionColumns()) {
        if (column.writer != OptionWriter::DirectoryPreferences) continue;
        std::string& folder = optionText(edited, column);
        folder = std::string(trimmed(folder));
        if (!acceptableFolder(folder, column.name)) return false;
    }
    return savePreferenceColumns(db, edited, OptionWriter::DirectoryPreferences);
}

bool SaveRegistrationPreferences(Database& db, Options edited) {
    for (auto* name : {&edited.reg1, &edited.reg2}) *name = std::string(trimmed(*name));
    if ((edited.useReg1 && edited.reg1.empty()) || (edited.useReg2 && edited.reg2.empty()))
        return refuse(GetLocalString(7564, "Please enter a name for each registration type that is used."));
    const Options defaults = defaultOptions();
    for (std::size_t i = 0; i < edited.phonePrompt.size(); ++i) {
        edited.phonePrompt[i] = std::string(trimmed(edited.phonePrompt[i]));
        if (edited.phonePrompt[i].empty()) edited.phonePrompt[i] = defaults.phonePrompt[i];
    }
    return savePreferenceColumns(db, edited, OptionWriter::RegistrationPreferences);
}

}  // namespace sk
