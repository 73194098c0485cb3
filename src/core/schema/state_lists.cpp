#include "core/schema/state_lists.h"

#include <filesystem>

#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/db/table_def.h"
#include "core/i18n/local_string.h"
#include "core/schema/reference_files.h"
#include "core/schema/system_database.h"

namespace sk::schema {
namespace {

bool copyOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace

std::optional<StateList> stateListForCountry(std::string_view countryCode) {
    if (sameName(countryCode, "USA")) return StateList::UnitedStates;
    if (sameName(countryCode, "CAN")) return StateList::Canada;
    if (sameName(countryCode, "AUS")) return StateList::Australia;
    if (sameName(countryCode, "GBR")) return StateList::GreatBritain;
    return std::nullopt;
}

std::string_view stateListFile(StateList list) {
    switch (list) {
    case StateList::UnitedStates: return "STATEUS.TXT";
    case StateList::Canada: return "STATECAN.TXT";
    case StateList::Australia: return "STATEAUS.TXT";
    case StateList::GreatBritain: return "STATEUK.TXT";
    }
    return "STATEUS.TXT";
}

bool switchStateList(Database& systemDb, StateList list) {
    const auto chosen = referenceFile(stateListFile(list));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(chosen, ec)) {
        showMessage(GetLocalString(7226, "The requested State file can't be found: ") + chosen.string());
        return false;
    }
    const auto home = paths::programHome();
    const auto active = home / kStatesFile;
    const auto backup = home / kStatesBackupFile;
    const auto previous = referenceFile(kStatesFile);
    std::filesystem::remove(backup, ec);
    copyOver(previous, backup);
    if (copyOver(chosen, active) && loadStates(systemDb) == LoadResult::Loaded) return true;

    showMessage(GetLocalString(7227, "Failed to create new State file. Reloading previous one."));
    if (!copyOver(backup, active) || loadStates(systemDb) != LoadResult::Loaded)
        showMessage(GetLocalString(7228, "State file failed to load again.  Call customer support."));
    return false;
}

}  // namespace sk::schema
