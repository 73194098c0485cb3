/*
 * Checks the division store: which divisions a meet uses, saving a division with its checks,
 * merging a duplicate, removing, the age groups used by reports and the meet's age-up date. TeamDb
 * starts with seven divisions numbered 1 to 7, which the counts and abbreviation lists below rely
 * on. divisionEvent adds a meet event and then sets its BRACKET directly. ScriptedUi records every
 * message, so failed saves and removals are checked by their exact text.
 */
#include <gtest/gtest.h>

#include "core/domain/age_groups.h"
#include "core/domain/age_up.h"
#include "core/domain/division_store.h"
#include "support/scripted_ui.h"
#include "team_db.h"

namespace sk {
namespace {

using test::ScriptedUi;

// Joins number and abbreviation, so 5 and IN give "5IN".
std::vector<std::string> abbreviations(const std::vector<Division>& divisions) {
    std::vector<std::string> list;
    for (const auto& division : divisions) list.push_back(std::to_string(division.number) + division.abbr);
    return list;
}

class DivisionStoreTest : public ::testing::Test {
protected:
    // The bracket is written by a separate UPDATE on the table that eventTable picks for the side.
    std::int64_t divisionEvent(std::int64_t meetKey, EventSide side, int number, int bracket) {
        const auto key = team.addEvent(side, meetKey, number, 11, 0, "M", 0);
        team.db.exec(std::string("UPDATE ") + std::string(eventTable(side)) + " SET BRACKET = ? WHERE MTEVENT = ?",
                     bracket, key);
        return key;
    }

    test::TeamDb team;
    std::int64_t meet = team.addMeet("Division meet", "2024-06-08", "D");
};

TEST_F(DivisionStoreTest, DivisionsOfAMeetYoungestFirst) {
    divisionEvent(meet, EventSide::Results, 1, 5);
    divisionEvent(meet, EventSide::Results, 2, 2);
    divisionEvent(meet, EventSide::Results, 3, 5);
    divisionEvent(meet, EventSide::Entries, 1, 7);
    // Bracket 5 used twice appears once, the entries side is kept apart, and 2 comes before 5.
    EXPECT_EQ(abbreviations(DivisionsOfMeet(team.db, meet, EventSide::Results)), (std::vector<std::string>{"2BN", "5IN"}));
    EXPECT_EQ(abbreviations(DivisionsOfMeet(team.db, meet, EventSide::Entries)), std::vector<std::string>{"7MAS"});
    // With no meet, all seven divisions come back.
    EXPECT_EQ(DivisionsOfMeet(team.db, std::nullopt, EventSide::Results).size(), 7u);
    EXPECT_EQ(abbreviations(loadDivisions(team.db)).back(), "7MAS");
}

TEST_F(DivisionStoreTest, SavingChecksAgesRulesAndNumbers) {
    ScriptedUi ui;
    // Each save fails on one check: low age above high, a missing Date Calc, number 3 already
    // taken, and "mi" matching division 3's MI regardless of case while the ages differ.
    EXPECT_FALSE(SaveDivision(team.db, {0, "Odd", "OD", 12, 11, "Y", "Y"}, std::nullopt));
    EXPECT_FALSE(SaveDivision(team.db, {0, "Odd", "OD", 11, 12, "Y", ""}, std::nullopt));
    EXPECT_FALSE(SaveDivision(team.db, {3, "Odd", "OD", 11, 12, "Y", "Y"}, std::nullopt));
    EXPECT_FALSE(SaveDivision(team.db, {0, "Odd", "mi", 11, 13, "Y", "Y"}, std::nullopt));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"The Low Age must be lower than or the same as the High Age.",
                                                       "Please pick the Date Calc of both ages.",
                                                       "Division number 3 is already used.",
                                                       "That abbreviation belongs to a division of other ages."}));
    // None of the rejected divisions was stored.
    EXPECT_EQ(loadDivisions(team.db).size(), 7u);

    ui.clear();
    // Number 0 takes the next number, 8, and the abbreviation " JR " is trimmed to JR.
    EXPECT_TRUE(SaveDivision(team.db, {0, "Juniors", " JR ", 19, 20, "D", "D"}, std::nullopt));
    EXPECT_EQ(abbreviations(loadDivisions(team.db)).back(), "8JR");
    // Saving with the previous number 8 gives the division number 12.
    EXPECT_TRUE(SaveDivision(team.db, {12, "Juniors", "JR", 19, 20, "D", "L"}, 8));
    EXPECT_EQ(abbreviations(loadDivisions(team.db)).back(), "12JR");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DivisionStoreTest, SameAbbreviationAndAgesMergesOnYes) {
    team.db.exec("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                 "VALUES (9, 'Midget B', 'MB', 11, 12, 'Y', 'Y')");
    const auto event = divisionEvent(meet, EventSide::Results, 1, 9);
    const auto entryEvent = divisionEvent(meet, EventSide::Entries, 1, 9);
    team.db.exec("INSERT INTO RECORDS (RECORD, BRACKET) VALUES (1, 9)");

    ScriptedUi ui;
    // The same question is answered No the first time and Yes the second.
    ui.answer("Do you want to merge this Age Division with the existing one ?", Answer::No)
        .answer("Do you want to merge this Age Division with the existing one ?", Answer::Yes);
    const Division renamed{9, "Midget B", "MI", 11, 12, "Y", "Y"};
    // Changing division 9's abbreviation to MI, which division 3 already uses for ages 11-12, asks
    // to merge; No returns false and keeps 9.
    EXPECT_FALSE(SaveDivision(team.db, renamed, 9));
    EXPECT_EQ(team.count("SELECT COUNT(*) FROM BRACKET WHERE BRACKET = 9"), 1);
    EXPECT_TRUE(SaveDivision(team.db, renamed, 9));
    EXPECT_EQ(ui.messages().front(), "You have entered a name for a division that already exists but is for the same "
                                     "age range.\r\nDo you want to merge this Age Division with the existing one ?");
    EXPECT_EQ(ui.shown().front().title, "Duplicate Division Abbreviation");
    // After Yes, division 9 is gone and its events on both sides and its record point to 3.
    EXPECT_EQ(team.count("SELECT COUNT(*) FROM BRACKET WHERE BRACKET = 9"), 0);
    EXPECT_EQ(loadMeetEvent(team.db, EventSide::Results, event)->bracket, 3);
    EXPECT_EQ(loadMeetEvent(team.db, EventSide::Entries, entryEvent)->bracket, 3);
    EXPECT_EQ(team.count("SELECT BRACKET FROM RECORDS"), 3);
}

TEST_F(DivisionStoreTest, RemovingDivisions) {
    const auto event = divisionEvent(meet, EventSide::Results, 1, 4);
    const auto entryEvent = divisionEvent(meet, EventSide::Entries, 1, 5);
    team.addResult(meet, event);
    team.addEntry(meet, entryEvent);
    ScriptedUi ui;
    // A division with a result (4) or an entry (5) cannot be removed; 6 has neither and is
    // removed.
    EXPECT_FALSE(RemoveDivision(team.db, 4));
    EXPECT_FALSE(RemoveDivision(team.db, 5));
    EXPECT_TRUE(RemoveDivision(team.db, 6));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"There are Results linked to this Division.  You can not remove it.",
                                                       "There are Entries linked to this Division.  You can not remove it."}));
    EXPECT_EQ(abbreviations(loadDivisions(team.db)),
              (std::vector<std::string>{"1SB", "2BN", "3MI", "4YH", "5IN", "7MAS"}));

    ui.clear();
    // With nothing to remove, 0 comes back and no message is shown.
    EXPECT_EQ(RemoveDivisionsWithoutAbbreviation(team.db), 0);
    // An abbreviation of only spaces counts as missing, the same as NULL.
    team.db.exec("INSERT INTO BRACKET (BRACKET, ABBR) VALUES (10, '  '), (11, NULL)");
    EXPECT_EQ(RemoveDivisionsWithoutAbbreviation(team.db), 2);
    // One message covers both removals.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Removed Brackets that were added but no Abbreviation entered."});
}

TEST_F(DivisionStoreTest, AgeGroupsForReports) {
    ScriptedUi ui;
    // true returns only groups whose flag is set and false returns all stored groups, as the
    // counts 2 and 3 below show.
    const auto groups = loadAgeGroups(team.db, true);
    ASSERT_EQ(groups.size(), 7u);
    EXPECT_EQ(groups.front(), (AgeGroup{0, 8, true}));
    EXPECT_EQ(groups.back(), (AgeGroup{0, 99, true}));

    // One group with low above high rejects the whole save, and the stored seven remain.
    EXPECT_FALSE(SaveAgeGroups(team.db, {{0, 10, true}, {13, 12, true}}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"The Low Age must be lower than or the same as the High Age."});
    EXPECT_EQ(loadAgeGroups(team.db, false).size(), 7u);
    EXPECT_TRUE(SaveAgeGroups(team.db, {{11, 11, false}, {0, 10, true}, {12, 14, true}}));
    EXPECT_EQ(loadAgeGroups(team.db, true), (std::vector<AgeGroup>{{0, 10, true}, {12, 14, true}}));
    EXPECT_EQ(loadAgeGroups(team.db, false).size(), 3u);
}

TEST_F(DivisionStoreTest, AgeUpDates) {
    using namespace std::chrono;
    const Date today{year{2024}, March, day{1}};
    const AgeUpOptions none;
    AgeUpOptions system{true, Date{year{2024}, January, day{1}}, false, std::nullopt};
    AgeUpOptions meetDate{false, std::nullopt, true, Date{year{2024}, December, day{31}}};
    // With no options the meet's own date, 2024-06-08, is used.
    EXPECT_EQ(GetMeetAgeUpDate(team.db, meet, none, today), (Date{year{2024}, June, day{8}}));
    team.db.exec("UPDATE MEET SET AGEUP = '2024-01-01' WHERE MEET = ?", meet);
    // The meet's AGEUP value takes priority over the date in the options.
    EXPECT_EQ(GetMeetAgeUpDate(team.db, meet, meetDate, today), (Date{year{2024}, January, day{1}}));
    // Meet 999 does not exist, so the option's date 2024-12-31 is used.
    EXPECT_EQ(GetMeetAgeUpDate(team.db, 999, meetDate, today), (Date{year{2024}, December, day{31}}));
    EXPECT_EQ(GetMeetAgeUpDate(team.db, 999, system, today), (Date{year{2024}, January, day{1}}));
    // No options and no meet give today.
    EXPECT_EQ(GetMeetAgeUpDate(team.db, 999, none, today), today);
    system.systemAgeUp.reset();
    // With the system option on but no date, today is used.
    EXPECT_EQ(DefaultAgeUpDate(system, today), today);
}

}  // namespace
}  // namespace sk
