#pragma once
// The state or province list in use follows the default country: the shipped lists of the United
// States, Canada, Australia and Great Britain can each become the active States.txt.

#include <optional>
#include <string_view>

#include "core/db/database.h"

namespace sk::schema {

enum class StateList { UnitedStates, Canada, Australia, GreatBritain };

// The list that goes with a country code of the country list ("USA", "CAN", "AUS", "GBR"); nothing
// for the other countries.
std::optional<StateList> stateListForCountry(std::string_view countryCode);

// The shipped file of a list ("STATEUS.TXT", ...).
std::string_view stateListFile(StateList list);

// Makes the chosen list the active States.txt (keeping the previous one as STATES.BAK) and
// reloads the States table from it. When the new list fails to load, the previous one is put back
// and loaded again. Returns true when the chosen list is in use.
bool switchStateList(Database& systemDb, StateList list);

}  // namespace sk::schema
