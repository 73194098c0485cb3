#include "core/screens/favorites.h"

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"
#include "core/screens/message_lines.h"
#include "core/screens/record_columns.h"
#include "core/util/trim.h"

namespace sk {
namespace {

const std::vector<Column<FavoriteFilter>>& favoriteColumns() {
    using F = FavoriteFilter;
    static const std::vector<Column<F>> columns{
        column("FavName", &F::name),         column("FavTeam", &F::team),
        column("FavGroup", &F::group),       column("FavSubGr", &F::subGroup),
        column("FavClass", &F::schoolYear),  column("FavMeetType", &F::meetType),
        column("SinceDate", &F::since),      column("UntilDate", &F::until),
    };
    return columns;
}

// The options row and the options record in memory name the same default (a preference save
// writes the record's name back): `change` runs in one transaction with the default's new name,
// and the record follows once it is committed. An empty `from` (a new favourite) names no default.
// Tells the open windows that the favourites or the default changed; true.
bool announceFavorites() {
    announceChange("FAVORITES");
    return true;
}

bool changeFavorites(Database& db, std::string_view procedure, std::string_view from, std::string_view to,
                     const std::function<void()>& change) {
    return runProcedure(procedure, [&] {
               Transaction transaction(db);
               change();
               if (!from.empty())
                   db.exec("UPDATE OPTIONS SET Favorite = ? WHERE Favorite = ?", std::string(to), std::string(from));
               transaction.commit();
               if (!from.empty() && sameName(options().favorite, from)) options().favorite = std::string(to);
               return true;
           }) &&
           GetFavorites(db) && announceFavorites();
}

// Writes the default's name and reloads the favourite kept in memory.
bool storeDefault(Database& db, std::string_view procedure, std::string_view name) {
    return runProcedure(procedure, [&] {
               db.exec("UPDATE OPTIONS SET Favorite = ?", std::string(name));
               options().favorite = std::string(name);
               return true;
           }) &&
           GetFavorites(db) && announceFavorites();
}

}  // namespace

bool GetFavorites(Database& db) {
    return runProcedure("basUtil.GetFavorites", [&] {
        FavoriteFilter loaded;
        const std::string& name = options().favorite;
        if (!name.empty()) {
            auto st = db.query("SELECT " + selectList(favoriteColumns()) + " FROM FAVORITES WHERE FavName = ?", name);
            if (st.step()) readColumns(st, loaded, favoriteColumns());
        }
        session().favorite = std::move(loaded);
        return true;
    });
}

FavoriteChoice ApplyFavoriteGroups(bool withTeam, bool withMeetType) {
    const FavoriteFilter& f = session().favorite;
    return {f.group, f.subGroup, f.schoolYear, withTeam ? f.team : std::string{},
            withMeetType ? f.meetType : std::string{}};
}

std::optional<std::size_t> matchingListItem(const std::vector<std::string>& items, std::string_view code) {
    if (code.empty()) return std::nullopt;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (sameName(std::string_view(items[i]).substr(0, code.size()), code)) return i;
    return std::nullopt;
}

std::vector<FavoriteFilter> ListFavorites(Database& db) {
    std::vector<FavoriteFilter> list;
    auto st = db.query("SELECT " + selectList(favoriteColumns()) + " FROM FAVORITES ORDER BY FavName");
    while (st.step()) readColumns(st, list.emplace_back(), favoriteColumns());
    return list;
}

std::optional<std::string> SaveFavorite(Database& db, FavoriteFilter favorite,
                                        std::optional<std::string> originalName) {
    favorite.name = std::string(trimmed(favorite.name));
    if (favorite.name.empty()) {
        showMessage(GetLocalString(9500, "You must enter a name for this Favorite"));
        return std::nullopt;
    }
    const std::string original = originalName.value_or(std::string{});
    if (db.scalarInt("SELECT count(*) FROM FAVORITES WHERE upper(trim(FavName)) = upper(?) AND NOT FavName = ?",
                     favorite.name, original)
            .value_or(0) > 0) {
        showMessage(GetLocalString(9501, "This Filter name already exists.  Please choose another."));
        return std::nullopt;
    }
    // A renamed default stays the default.
    const bool saved = changeFavorites(db, "frmFavorites.SaveFavorite", original, favorite.name, [&] {
        if (originalName)
            updateRow(db, "FAVORITES", "FavName", original, favorite, favoriteColumns());
        else
            insertRow(db, "FAVORITES", favorite, favoriteColumns());
    });
    return saved ? std::optional<std::string>(favorite.name) : std::nullopt;
}

bool RemoveFavorite(Database& db, std::string_view name) {
    if (!askYesNo(joinLines({GetLocalString(9502, "Warning: This action will remove the selected favorite."),
                             GetLocalString(9503, "Do you still want to remove it?")}),
                  GetLocalString(9504, "Remove Favorite")))
        return false;
    // A removed default leaves no default behind.
    return changeFavorites(db, "frmFavorites.RemoveFavorite", name, "",
                           [&] { db.exec("DELETE FROM FAVORITES WHERE FavName = ?", std::string(name)); });
}

bool SetDefaultFavorite(Database& db, std::string_view name) {
    return storeDefault(db, "frmFavorites.SetDefaultFavorite", name);
}

bool ClearDefaultFavorite(Database& db) { return storeDefault(db, "frmFavorites.ClearDefaultFavorite", ""); }

bool mayLeaveFavorites(Database& db) {
    if (db.scalarInt("SELECT count(*) FROM FAVORITES").value_or(0) == 0 || !options().favorite.empty()) return true;
    return !askYesNo(
        joinLines({GetLocalString(9505, "You have not set a Default Favorite Filter."),
                   GetLocalString(9506, "To set the Default Filter, select a Filter from the list and click on the Heart"),
                   GetLocalString(9507, "at the top of the form."),
                   GetLocalString(9508, "Do you wish to set a Favorite Default Filter before leaving ? ")}));
}

}  // namespace sk
