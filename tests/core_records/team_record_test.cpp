/*
 * Checks the team editor's save rules: code and name are required, a duplicate code offers a
 * merge, favourites follow a changed code, and teams are found by code. Each test drives a
 * TeamEditor against the fixture's fresh database. A ScriptedUi gives the scripted answers to
 * prompts and keeps every message shown, so the tests can check both the rows written and what the
 * user was told.
 */
#include "core/screens/favorites.h"
#include "core/screens/team_record.h"
#include "records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;

TEST_F(RecordsTest, TeamCodeAndNameAreRequiredAndItsOwnCodeIsNoDuplicate) {
    test::ScriptedUi ui;
    TeamEditor editor(db());
    editor.startNew({"ON", "CAN", "A"});
    EXPECT_EQ(editor.record.type, "AGE");
    EXPECT_EQ(editor.record.state, "ON");
    // Each refusal reports only the first missing field: code while both are empty, then name once
    // the code is set. That gives the two messages checked below.
    EXPECT_EQ(editor.save(), TeamSaveStatus::Refused);
    editor.record.code = "GRC";
    EXPECT_EQ(editor.save(), TeamSaveStatus::Refused);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Team Code is required.", "Team Name is required."}));
    // A refused save writes no row.
    EXPECT_EQ(count("SELECT count(*) FROM TEAM"), 0);

    editor.record.name = "Guelph Runners";
    // The region is stored trimmed, as '4'.
    editor.record.region = " 4 ";
    ASSERT_EQ(editor.save(), TeamSaveStatus::Saved);
    // A second save of the same record updates it rather than adding a row, so the count stays at
    // one.
    ASSERT_EQ(editor.save(), TeamSaveStatus::Saved);
    EXPECT_EQ(count("SELECT count(*) FROM TEAM WHERE TCode = 'GRC' AND TType = 'AGE' AND Region = '4'"), 1);
    // Saving also refreshes the session's team list.
    ASSERT_EQ(session().teams.size(), 1u);
    EXPECT_EQ(session().teams[0].name, "Guelph Runners");
    // The successful saves add no messages to the two from the refusals.
    EXPECT_EQ(ui.messages().size(), 2u);

    TeamEditor school(db());
    school.startNew({"", "", "O"});
    EXPECT_EQ(school.record.type, "SCH");
}

TEST_F(RecordsTest, ADuplicateTeamCodeOffersToMergeTheTeams) {
    const auto existing = addTeam("GRC", "AGE", "Guelph Runners");
    const auto edited = addTeam("GRX", "AGE", "Guelph Typo");
    const auto meet = addMeet("Dual", "2024-04-02");
    addTeamHistory(meet, edited);

    test::ScriptedUi ui;
    TeamEditor editor(db());
    ASSERT_TRUE(editor.open(edited));
    // The code check ignores case, so "grc" collides with "GRC".
    editor.record.code = "grc";
    // Answers are matched by a fragment of the prompt text; Cancel refuses the save and leaves the
    // edited team and its history untouched.
    ui.answer("Click 'OK' to merge them.", Answer::Cancel);
    EXPECT_EQ(editor.save(), TeamSaveStatus::Refused);
    EXPECT_EQ(ui.messages().back(),
              "Warning: Duplicate Teams are not allowed.\r\nThe team code already belongs to: Guelph Runners\r\n"
              "You can merge this team with the existing team.\r\nClick 'OK' to merge them.  This will delete this "
              "team and transfer it's athletes, results and relays (if any) to the existing team.");
    EXPECT_EQ(ui.shown().back().buttons, Buttons::OkCancel);
    EXPECT_EQ(count("SELECT count(*) FROM TEAM WHERE TCode = 'GRX'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE TEAM = ?", edited), 2);

    ui.answer("Click 'OK' to merge them.", Answer::Ok);
    // Ok deletes the edited team and moves its history to the team on file. The editor then holds
    // the team on file's key.
    EXPECT_EQ(editor.save(), TeamSaveStatus::Merged);
    EXPECT_EQ(editor.record.key, existing);
    EXPECT_EQ(count("SELECT count(*) FROM TEAM"), 1);
    expectTeamHistory(existing);

    // A new team under a code on file: the team on file is taken instead, nothing is added.
    TeamEditor newTeam(db());
    // Without arguments startNew takes its defaults from the options record.
    newTeam.startNew();
    newTeam.record.code = "GRC";
    newTeam.record.name = "Again";
    ui.answer("Click 'OK'", Answer::Ok);
    EXPECT_EQ(newTeam.save(), TeamSaveStatus::Merged);
    EXPECT_EQ(newTeam.record.key, existing);
    EXPECT_EQ(count("SELECT count(*) FROM TEAM"), 1);
}

TEST_F(RecordsTest, FavouritesFollowAChangedTeamCode) {
    const auto team = addTeam("GRC");
    const auto twin = addTeam("DUP");
    // The second "DUP" team keeps that code after the first is renamed, so the 'Twins' favourite
    // must not change.
    addTeam("DUP");  // a code two teams share stays while one of them keeps it
    db().exec("INSERT INTO FAVORITES (FavName, FavTeam) VALUES ('Mine', 'GRC'), ('Twins', 'DUP')");
    test::ScriptedUi ui;
    // Making 'Mine' the default also sets the session's favourite team to 'GRC'.
    ASSERT_TRUE(SetDefaultFavorite(db(), "Mine"));

    TeamEditor editor(db());
    ASSERT_TRUE(editor.open(team));
    editor.record.code = "GRD";
    ASSERT_EQ(editor.save(), TeamSaveStatus::Saved);
    EXPECT_EQ(count("SELECT count(*) FROM FAVORITES WHERE FavName = 'Mine' AND FavTeam = 'GRD'"), 1);
    // The session's copy of the default favourite is updated along with the FAVORITES row.
    EXPECT_EQ(session().favorite.team, "GRD");

    ASSERT_TRUE(editor.open(twin));
    editor.record.code = "DUX";
    ASSERT_EQ(editor.save(), TeamSaveStatus::Saved);
    // Another team still holds "DUP", so this favourite keeps the old code.
    EXPECT_EQ(count("SELECT count(*) FROM FAVORITES WHERE FavName = 'Twins' AND FavTeam = 'DUP'"), 1);
}

TEST_F(RecordsTest, TeamRegistrationListAndLookupByCode) {
    const auto team = addTeam("ABC");
    test::ScriptedUi ui;
    // Lookup by code trims spaces and ignores case.
    EXPECT_EQ(findTeamByCode(db(), " abc "), team);
    // An unknown code yields no team and tells the user to select one.
    EXPECT_EQ(chooseTeamByCode(db(), "XYZ"), std::nullopt);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"You must select a team."});
    // A new database numbers twelve registration types without names; only named ones are offered.
    db().exec("UPDATE TMREG SET TREG_NAME = 'Club' WHERE TEAM_REG = 7");
    db().exec("UPDATE TMREG SET TREG_NAME = 'School' WHERE TEAM_REG = 3");
    // A name of only spaces counts as unnamed and is not offered.
    db().exec("UPDATE TMREG SET TREG_NAME = '  ' WHERE TEAM_REG = 5");
    const auto registrations = listTeamRegistrations(db());
    ASSERT_EQ(registrations.size(), 2u);
    // Named registrations are returned in key order, 3 before 7.
    EXPECT_EQ(registrations[0].key, 3);
    EXPECT_EQ(registrations[0].name, "School");
    EXPECT_EQ(registrations[1].key, 7);
}

}  // namespace
}  // namespace sk
