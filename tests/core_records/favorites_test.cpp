/*
 * Tests favourite filters and the default favourite. SaveFavorite, ListFavorites and
 * RemoveFavorite keep the FAVORITES rows. SetDefaultFavorite and ClearDefaultFavorite also keep a
 * copy in session().favorite and the name in options(); the OPTIONS row keeps the name across a
 * close and reopen. Code renames, code removals and team merges must keep that copy equal to the
 * stored row. ApplyFavoriteGroups and matchingListItem turn the copy into list selections.
 */
#include <functional>

#include "core/app/open_database.h"
#include "core/app/options.h"
#include "core/app/preferences.h"
#include "core/domain/merge.h"
#include "core/screens/codes.h"
#include "core/screens/favorites.h"
#include "records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;

// Builds a favourite with only a name and a group; every other field keeps its default.
FavoriteFilter favorite(const std::string& name, const std::string& group = "") {
    FavoriteFilter f;
    f.name = name;
    f.group = group;
    return f;
}

TEST_F(RecordsTest, FavouriteNamesAreRequiredAndUniqueWithoutRegardToCase) {
    test::ScriptedUi ui;
    EXPECT_FALSE(SaveFavorite(db(), favorite("  "), std::nullopt));
    EXPECT_TRUE(SaveFavorite(db(), favorite("Sprint", "SPR"), std::nullopt));
    // " SPRINT " clashes with "Sprint", so the name is compared without its surrounding spaces and
    // without regard to case.
    EXPECT_FALSE(SaveFavorite(db(), favorite(" SPRINT "), std::nullopt));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"You must enter a name for this Favorite",
                                                       "This Filter name already exists.  Please choose another."}));
    // Rewriting a favourite under its own name is no duplicate.
    EXPECT_TRUE(SaveFavorite(db(), favorite("Sprint", "RUN"), std::string("Sprint")));
    const auto list = ListFavorites(db());
    ASSERT_EQ(list.size(), 1u);
    // The rewrite under the original name replaced the row, so one favourite remains, with the new
    // group.
    EXPECT_EQ(list[0].group, "RUN");
}

TEST_F(RecordsTest, TheDefaultFavouriteIsKeptInMemoryUntilItIsRemoved) {
    test::ScriptedUi ui;
    auto sprint = favorite("Sprint", "SPR");
    sprint.meetType = "CH";
    sprint.since = Date{std::chrono::year{2024}, std::chrono::January, std::chrono::day{1}};
    ASSERT_TRUE(SaveFavorite(db(), sprint, std::nullopt));
    ASSERT_TRUE(SaveFavorite(db(), favorite("Throw"), std::nullopt));
    EXPECT_EQ(options().favorite, "");  // a new favourite is not the default by being saved
    ui.answer("Do you wish to set a Favorite Default Filter before leaving ? ", Answer::Yes);
    // Yes means staying to set a default, so the screen may not be left.
    EXPECT_FALSE(mayLeaveFavorites(db()));
    EXPECT_EQ(ui.messages().back(),
              "You have not set a Default Favorite Filter.\r\nTo set the Default Filter, select a Filter from the list "
              "and click on the Heart\r\nat the top of the form.\r\nDo you wish to set a Favorite Default Filter before "
              "leaving ? ");

    ASSERT_TRUE(SetDefaultFavorite(db(), "Sprint"));
    // The session holds the whole filter, meet type and since date included, not just its name.
    EXPECT_EQ(session().favorite, sprint);
    EXPECT_EQ(options().favorite, "Sprint");
    EXPECT_TRUE(mayLeaveFavorites(db()));

    // Renaming the default keeps it the default.
    sprint.name = "Sprints";
    ASSERT_TRUE(SaveFavorite(db(), sprint, std::string("Sprint")));
    EXPECT_EQ(session().favorite.name, "Sprints");
    EXPECT_EQ(options().favorite, "Sprints");
    // The system preferences write the record's default back: it is still the renamed one.
    Options preferences = options();
    preferences.citizen = "CAN";
    preferences.ageGrouping = "A";
    ASSERT_TRUE(SaveOptions(db(), preferences).saved);
    EXPECT_EQ(count("SELECT count(*) FROM OPTIONS WHERE Favorite = 'Sprints'"), 1);

    // The next open loads it again.
    const auto file = session().path();
    CloseCurrentDB();
    // Closing the file drops the in-memory default.
    EXPECT_EQ(session().favorite, FavoriteFilter{});
    ASSERT_TRUE(openDatabase(file));
    // Reopening reads the default name from OPTIONS and loads the whole filter again.
    EXPECT_EQ(session().favorite, sprint);

    ui.answer("Do you still want to remove it?", Answer::No);
    EXPECT_FALSE(RemoveFavorite(db(), "Sprints"));
    EXPECT_EQ(ui.shown().back().title, "Remove Favorite");
    EXPECT_EQ(ui.messages().back(), "Warning: This action will remove the selected favorite.\r\nDo you still want to "
                                    "remove it?");
    ui.answer("Do you still want to remove it?", Answer::Yes);
    EXPECT_TRUE(RemoveFavorite(db(), "Sprints"));
    EXPECT_EQ(session().favorite, FavoriteFilter{});
    EXPECT_EQ(options().favorite, "");
    // Removing the default clears it in memory, in the options and in the stored OPTIONS row, so
    // the reopen below finds none.
    EXPECT_EQ(count("SELECT count(*) FROM OPTIONS WHERE Favorite = ''"), 1);
    CloseCurrentDB();
    ASSERT_TRUE(openDatabase(file));
    EXPECT_EQ(session().favorite, FavoriteFilter{});

    ASSERT_TRUE(SetDefaultFavorite(db(), "Throw"));
    EXPECT_EQ(session().favorite.name, "Throw");
    ASSERT_TRUE(ClearDefaultFavorite(db()));
    EXPECT_EQ(session().favorite, FavoriteFilter{});
}

TEST_F(RecordsTest, TheDefaultFavouriteInMemoryFollowsRenamedAndRemovedCodesAndMergedTeams) {
    test::ScriptedUi ui;
    ui.answerAll(Answer::Yes);
    db().exec("INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('SPR', 'Sprinters', 0), ('DU', 'Dual', 3)");
    const auto north = addTeam("NOR"), south = addTeam("SOU");
    auto mine = favorite("Mine", "SPR");
    mine.meetType = "DU";
    mine.team = "NOR";
    ASSERT_TRUE(SaveFavorite(db(), mine, std::nullopt));
    ASSERT_TRUE(SetDefaultFavorite(db(), "Mine"));
    ASSERT_EQ(session().favorite, mine);

    const struct {
        const char* change;
        std::function<bool()> run;
    } changes[] = {
        {"group code renamed", [&] { return RenameCode(db(), codetype::Group, "SPR", "SPT"); }},
        {"meet type removed", [&] { return RemoveCode(db(), codetype::MeetType, "DU"); }},
        {"team merged", [&] { return MergeTeam(db(), north, south); }},
    };
    // After each change the session's copy must equal the one stored row.
    for (const auto& c : changes) {
        ASSERT_TRUE(c.run()) << c.change;
        const auto stored = ListFavorites(db());
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(session().favorite, stored[0]) << c.change;
    }
    // The group follows its rename, the removed meet type is cleared, and the team follows north
    // into south.
    EXPECT_EQ(session().favorite.group, "SPT");
    EXPECT_EQ(session().favorite.meetType, "");
    EXPECT_EQ(session().favorite.team, "SOU");
}

TEST_F(RecordsTest, ApplyingTheFavouriteSelectsListItemsByCode) {
    test::ScriptedUi ui;
    auto mine = favorite("Mine", "JV");
    mine.team = "ABC";
    mine.meetType = "DU";
    ASSERT_TRUE(SaveFavorite(db(), mine, std::nullopt));
    ASSERT_TRUE(SetDefaultFavorite(db(), "Mine"));

    // Without the team and meet type flags, only the group is taken from the default; the other
    // two come back empty.
    const auto groupsOnly = ApplyFavoriteGroups(false, false);
    EXPECT_EQ(groupsOnly.group, "JV");
    EXPECT_EQ(groupsOnly.team, "");
    EXPECT_EQ(groupsOnly.meetType, "");
    const auto all = ApplyFavoriteGroups(true, true);
    EXPECT_EQ(all.team, "ABC");
    EXPECT_EQ(all.meetType, "DU");

    const std::vector<std::string> groups{"(All)", "J   Juniors", "jv  Junior Varsity", "V   Varsity"};
    // "JV" selects "jv  Junior Varsity" at index 2, not "J   Juniors", so the code is matched
    // whatever its letter case.
    EXPECT_EQ(matchingListItem(groups, all.group), 2u);
    EXPECT_EQ(matchingListItem(groups, all.subGroup), std::nullopt);  // empty: the list stays as it was
    // An unknown code selects nothing, just as the empty one above does.
    EXPECT_EQ(matchingListItem(groups, "X"), std::nullopt);
}

}  // namespace
}  // namespace sk
