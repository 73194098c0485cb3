#pragma once
// Keeping the divisions (BRACKET): the list of a meet, adding, changing, merging and removing.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/domain/divisions.h"
#include "core/domain/meet_events.h"

namespace sk {

class Database;

// Every division in number order.
std::vector<Division> loadDivisions(Database& db);

// The divisions the events of a meet use on one side, youngest first; without a meet, every
// division youngest first.
std::vector<Division> DivisionsOfMeet(Database& db, std::optional<std::int64_t> meet, EventSide side);

// Saves a new division (`original` empty; number 0 takes the next free number) or changes the
// division numbered `original`. An abbreviation that another division of the same ages has
// already is offered as a merge: on Yes, every meet event, record and standard of this division
// moves to the other one and this one is removed. Returns false, writing nothing, on a refusal
// or No.
bool SaveDivision(Database& db, Division division, std::optional<int> original);

// Removes a division; refused while results or entries of its events exist.
bool RemoveDivision(Database& db, int number);

// Removes the divisions left without an abbreviation and tells the person when there were any.
// Returns how many were removed.
int RemoveDivisionsWithoutAbbreviation(Database& db);

}  // namespace sk
