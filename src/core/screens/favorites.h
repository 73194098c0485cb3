#pragma once
// Favourite filters: named selections of athletes and meets that report and browser windows apply
// on opening. One favourite may be the default (the options' Favorite); it is loaded into the
// session after every open and applied to every window that offers these filters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/session.h"

namespace sk {

class Database;

// Loads the default favourite (named by the options' Favorite) into `session().favorite`; the
// filter is empty when there is no default or no favourite of its name.
bool GetFavorites(Database& db);

// What a window selects from the default favourite: each code not empty picks the list item that
// begins with it; an empty code leaves the list as it was.
struct FavoriteChoice {
    std::string group, subGroup, schoolYear, team, meetType;
};
// The group, subgroup and school year of the default favourite, with its team and meet type when
// the window asks for them.
FavoriteChoice ApplyFavoriteGroups(bool withTeam, bool withMeetType);
// The first item whose text begins with `code` (compared over the code's length, without regard to
// case); nothing for an empty code or when no item matches.
std::optional<std::size_t> matchingListItem(const std::vector<std::string>& items, std::string_view code);

// Every favourite by name.
std::vector<FavoriteFilter> ListFavorites(Database& db);

// Saves a new favourite (`originalName` none) or rewrites one. Names are unique without regard to
// case and surrounding blanks, and stored without the blanks. Returns the stored name (what the
// next save of the same favourite gives as `originalName`), or nothing after a refusal.
std::optional<std::string> SaveFavorite(Database& db, FavoriteFilter favorite,
                                        std::optional<std::string> originalName);

// Asks, deletes the favourite and clears the default when it was the default.
bool RemoveFavorite(Database& db, std::string_view name);

bool SetDefaultFavorite(Database& db, std::string_view name);
bool ClearDefaultFavorite(Database& db);

// Leaving the favourites window while favourites exist but none is the default asks whether to set
// one first; false when the person wants to stay.
bool mayLeaveFavorites(Database& db);

}  // namespace sk
