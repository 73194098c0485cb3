/*
 * Tests saving, renaming, merging, removing and listing codes, which are grouped by numeric code
 * type. The fixture replaces the CODE table with six known codes. athleteIn adds athletes carrying
 * given group and sub-group codes, so each test can check which rows a code change rewrites.
 * Questions are answered through a ScriptedUi, and findCode, count and session().codes read the
 * results back.
 */
#include "core/screens/codes.h"
#include "records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;

class CodesTest : public RecordsTest {
protected:
    CodesTest() {
        // Emptied first, so the counts below start from exactly the six codes inserted here.
        db().exec("DELETE FROM CODE");
        // RUN exists under both type 0 and type 1, so the tests can show that a change to one type
        // leaves the same code of another type alone.
        for (const auto& [type, code] : {std::pair{0, "RUN"}, {0, "FLD"}, {1, "RUN"}, {3, "DUA"}, {4, "VAR"}, {5, "XII"}})
            db().exec("INSERT INTO CODE (Type, Abbr, \"Desc\") VALUES (?, ?, ?)", type, std::string(code),
                      std::string(code) + " description");
    }

    std::int64_t athleteIn(const std::string& group, const std::string& subGroup) {
        // The running number keeps each added athlete's last name distinct.
        const auto key = addAthlete(team, "Last" + std::to_string(++athletes), "First", "F");
        db().exec("UPDATE ATHLETE SET \"Group\" = ?, SubGr = ? WHERE Athlete = ?", group, subGroup, key);
        return key;
    }

    std::int64_t team = addTeam("TMA");
    int athletes = 0;
};

TEST_F(CodesTest, SavingACodeChecksTypeCodeDescriptionAndDuplicates) {
    test::ScriptedUi ui;
    EXPECT_FALSE(SaveCode(db(), std::nullopt, "JV", "Junior", std::nullopt));
    // Type 6 is refused with the same message as no type at all.
    EXPECT_FALSE(SaveCode(db(), 6, "JV", "Junior", std::nullopt));
    EXPECT_FALSE(SaveCode(db(), 4, " ", "Junior", std::nullopt));
    EXPECT_FALSE(SaveCode(db(), 4, "JV", "", std::nullopt));
    // "var" clashes with type 4's "VAR", so duplicates are found without regard to letter case.
    // The check is only within a type, as the type 0 "VAR" saved next shows.
    EXPECT_FALSE(SaveCode(db(), 4, "var", "Again", std::nullopt));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"You must enter a Code Type", "You must enter a Code Type",
                                                       "You must enter a Code", "You must enter a Description",
                                                       "That code already exists for the selected Code Type."}));
    EXPECT_TRUE(SaveCode(db(), 0, "VAR", "A group of that name", std::nullopt));
    // Passing the original code "VAR" rewrites that row in place. The code is unchanged, so no
    // question is asked and no row is added.
    EXPECT_TRUE(SaveCode(db(), 4, "VAR", "Varsity", std::string("VAR")));
    EXPECT_EQ(findCode(db(), 4, "VAR")->description, "Varsity");
    EXPECT_EQ(ui.messages().size(), 5u);
    // Six codes plus the new type 0 VAR make seven, and the session's list matches.
    EXPECT_EQ(count("SELECT count(*) FROM CODE"), 7);
    EXPECT_EQ(session().codes.size(), 7u);
}

TEST_F(CodesTest, RenamingAGroupRewritesItsAthletesAndFavouritesOnly) {
    const auto runner = athleteIn("RUN", "RUN");
    const auto jumper = athleteIn("FLD", "RUN");
    db().exec("INSERT INTO FAVORITES (FavName, FavGroup, FavSubGr) VALUES ('Mine', 'RUN', 'RUN')");

    // The new code has an apostrophe: a value like any other.
    test::ScriptedUi ui;
    ui.answer("Do you still want to change the code ?", Answer::No);
    // Answered No, the rename changes nothing, so the runner still has group RUN.
    EXPECT_FALSE(SaveCode(db(), 0, "R'N", "Runners", std::string("RUN")));
    EXPECT_EQ(ui.messages().back(),
              "Warning: You have changed the original code from 'RUN' to 'R'N'.\r\nDo you still want to change the code ?");
    EXPECT_EQ(ui.shown().back().title, "Changed Code");
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE \"Group\" = 'RUN'"), 1);

    ui.answer("Do you still want to change the code ?", Answer::Yes);
    EXPECT_TRUE(SaveCode(db(), 0, "R'N", "Runners", std::string("RUN")));
    // Only the group column follows a type 0 rename; the sub-group keeps RUN. The apostrophe is
    // stored as written.
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE Athlete = ? AND \"Group\" = 'R''N' AND SubGr = 'RUN'", runner), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE Athlete = ? AND \"Group\" = 'FLD'", jumper), 1);
    EXPECT_EQ(count("SELECT count(*) FROM FAVORITES WHERE FavGroup = 'R''N' AND FavSubGr = 'RUN'"), 1);
    EXPECT_EQ(findCode(db(), 0, "R'N")->description, "Runners");
    EXPECT_FALSE(findCode(db(), 0, "RUN"));
    // The type 1 RUN survives the type 0 rename.
    EXPECT_TRUE(findCode(db(), 1, "RUN"));
}

TEST_F(CodesTest, RenamingToAnExistingCodeMergesThem) {
    athleteIn("RUN", "");
    athleteIn("FLD", "");
    test::ScriptedUi ui;
    ui.answer("Do you still want to change the code ?", Answer::Yes);
    // "run" matches the existing RUN in type 0, so FLD is merged into it and the message gains the
    // merge warning.
    EXPECT_TRUE(RenameCode(db(), 0, "FLD", "run"));
    EXPECT_EQ(ui.messages().back(),
              "Warning: You have changed the original code from 'FLD' to 'run'.\r\n"
              "WARNING: The new code already exists.  If you elect to change the code, you will merge this code with "
              "the existing code. All occurances of the old code will be changed to the new one.\r\n"
              "Do you still want to change the code ?");
    // One type 0 code is left, with the existing code's spelling and description.
    EXPECT_EQ(count("SELECT count(*) FROM CODE WHERE Type = 0"), 1);
    EXPECT_EQ(findCode(db(), 0, "RUN")->description, "RUN description");
    // BINARY compares letter case, so both athletes now hold "RUN" exactly, not the "run" that was
    // typed.
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE \"Group\" = 'RUN' COLLATE BINARY"), 2);

    // A change of letter case only is a rename of the code itself, not a merge with itself.
    ui.answer("Do you still want to change the code ?", Answer::Yes);
    // "Run" matches only "RUN" itself, so this renames the code without a merge warning. The
    // lookup with "RUN" still finds the row, now spelled "Run".
    EXPECT_TRUE(RenameCode(db(), 0, "RUN", "Run"));
    EXPECT_EQ(ui.messages().back().find("WARNING"), std::string::npos);
    ASSERT_TRUE(findCode(db(), 0, "RUN"));
    EXPECT_EQ(findCode(db(), 0, "RUN")->code, "Run");
}

TEST_F(CodesTest, DivisionsAreRewrittenInEventsAndRecordsRegionsNowhere) {
    const auto meet = addMeet("Dual", "2024-04-02");
    db().exec("INSERT INTO MTEVENT (MEET, MTEV, MTEVX, DIVISION) VALUES (?, 1, '', 'VAR')", meet);
    db().exec("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, DIVISION) VALUES (?, 1, '', 'VAR')", meet);
    db().exec("INSERT INTO RECORDS (RECORD, DIVISION) VALUES (1, 'VAR')");
    db().exec("UPDATE TEAM SET Region = 'XII'");
    test::ScriptedUi ui;
    ui.answerAll(Answer::Yes);
    // Type 4 codes are rewritten in the DIVISION column of meet events, entry events and records.
    EXPECT_TRUE(RenameCode(db(), 4, "VAR", "V"));
    EXPECT_TRUE(RenameCode(db(), 5, "XII", "12"));
    for (const char* table : {"MTEVENT", "MTEVENTE", "RECORDS"})
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table + " WHERE DIVISION = 'V'"), 1) << table;
    // The type 5 rename changes only the code row; the team's Region stays 'XII'.
    EXPECT_EQ(count("SELECT count(*) FROM TEAM WHERE Region = 'XII'"), 1);
    EXPECT_TRUE(findCode(db(), 5, "12"));
}

TEST_F(CodesTest, RemovingACodeClearsItWhereItIsUsed) {
    const auto runner = athleteIn("RUN", "RUN");
    db().exec("INSERT INTO FAVORITES (FavName, FavGroup) VALUES ('Mine', 'RUN')");
    test::ScriptedUi ui;
    ui.answer("Do you still want to remove: RUN : RUN description ?", Answer::No);
    EXPECT_FALSE(RemoveCode(db(), 0, "RUN"));
    EXPECT_EQ(ui.messages().back(),
              "Warning: This action will remove the selected Code and clear that code from any Athlete or Favorite "
              "Filter\r\nthat is using it.\r\nDo you still want to remove: RUN : RUN description ?");
    EXPECT_EQ(ui.shown().back().title, "Remove Code");
    EXPECT_TRUE(findCode(db(), 0, "RUN"));

    ui.answer("Do you still want to remove", Answer::Yes);
    // Removal finds the code whatever its letter case. It then clears the athlete's group and the
    // favourite's group, while the sub-group keeps RUN.
    EXPECT_TRUE(RemoveCode(db(), 0, "run"));
    EXPECT_FALSE(findCode(db(), 0, "RUN"));
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE Athlete = ? AND \"Group\" = '' AND SubGr = 'RUN'", runner), 1);
    EXPECT_EQ(count("SELECT count(*) FROM FAVORITES WHERE FavGroup = ''"), 1);

    // A second removal finds nothing and says so.
    EXPECT_FALSE(RemoveCode(db(), 0, "RUN"));
    EXPECT_EQ(ui.messages().back(), "That code does not exist for the selected Code Type.");
}

TEST_F(CodesTest, ListingByCodeSortsShortNumbersByValue) {
    for (const char* code : {"10", "2", "1"})
        db().exec("INSERT INTO CODE (Type, Abbr, \"Desc\") VALUES (2, ?, 'Year')", std::string(code));
    std::vector<std::string> codes;
    for (const auto& row : ListCodes(db(), 2, CodeOrder::Code)) codes.push_back(row.code);
    // Ordered by code, these numbers sort by value. The default order compares them as text, which
    // puts "10" before "2".
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "2", "10"}));
    codes.clear();
    for (const auto& row : ListCodes(db(), 2)) codes.push_back(row.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "10", "2"}));
    // With no type, every code is listed: the six from the fixture and the three added here.
    EXPECT_EQ(ListCodes(db(), std::nullopt).size(), 9u);
}

}  // namespace
}  // namespace sk
