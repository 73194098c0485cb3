#include <functional>

#include "core/screens/athlete_record.h"
#include "records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;
using namespace std::chrono;

class AthleteTest : public RecordsTest {
protected:
    AthleteRecord athlete(std::int64_t team, const std::string& last, const std::string& first,
                          const std::string& sex, const std::string& initial = "") {
        AthleteRecord r;
        r.team = team;
        r.last = last;
        r.first = first;
        r.sex = sex;
        r.initial = initial;
        return r;
    }

    std::int64_t school = addTeam("SCH", "SCH");
    std::int64_t club = addTeam("AGE", "AGE");
};

TEST_F(AthleteTest, RequiredFieldsAndTheAgeTeamRule) {
    struct Case {
        const char* what;
        std::function<void(AthleteRecord&)> change;
        const char* message;  // nullptr: accepted
    };
    const std::int64_t club = this->club;
    const Case cases[] = {
        {"no sex", [](AthleteRecord& r) { r.sex = ""; }, "You must enter the gender of the athlete."},
        {"no team", [](AthleteRecord& r) { r.team = 0; }, "You must select a team."},
        {"unknown team", [](AthleteRecord& r) { r.team = 999; }, "You must select a team."},
        {"no first name", [](AthleteRecord& r) { r.first = " "; }, "You must enter both a First and Last Name."},
        {"no last name", [](AthleteRecord& r) { r.last = ""; }, "You must enter both a First and Last Name."},
        {"age team without birth", [club](AthleteRecord& r) { r.team = club; },
         "This athlete is on a team that requires the athlete's age.\r\nThis athlete record can't be saved until a "
         "birthdate is entered."},
        {"age team with birth",
         [club](AthleteRecord& r) {
             r.team = club;
             r.birth = Date{year{2011}, March, day{4}};
         },
         nullptr},
        {"school team without birth", [](AthleteRecord&) {}, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        test::ScriptedUi ui;
        AthleteEditor editor(db());
        editor.record = athlete(school, "Runner" + std::to_string(++n), "Kim", "f");
        c.change(editor.record);
        const auto before = count("SELECT count(*) FROM ATHLETE");
        const auto result = editor.save();
        if (c.message) {
            EXPECT_EQ(result.status, AthleteSaveStatus::Refused) << c.what;
            EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message}) << c.what;
            EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), before) << c.what;
        } else {
            EXPECT_EQ(result.status, AthleteSaveStatus::Saved) << c.what;
            EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE Athlete = ? AND Sex = 'F'", *editor.record.key), 1);
        }
    }
}

TEST_F(AthleteTest, DuplicateNamesOnTheSameTeam) {
    const auto onFile = addAthlete(school, "O'Neil", "Ann", "F", "B");
    addAthlete(club, "Smith", "Ann", "F");
    const std::string intro = "An Athlete with the same Name and the same Team is already on file.  \r\n";

    test::ScriptedUi ui;
    // Another initial, or the same name on another team, is no duplicate.
    AthleteEditor other(db());
    other.record = athlete(school, "O'Neil", "Ann", "F", "C");
    EXPECT_EQ(other.save().status, AthleteSaveStatus::Saved);
    other.record = athlete(school, "Smith", "Ann", "F");
    EXPECT_EQ(other.save().status, AthleteSaveStatus::Saved);
    EXPECT_TRUE(ui.messages().empty());

    // Other letter case and blanks around the names: the same athlete.
    AthleteEditor editor(db());
    editor.record = athlete(school, " o'neil ", "ANN", "M", "b");
    EXPECT_EQ(editor.save().status, AthleteSaveStatus::Refused);
    EXPECT_EQ(ui.messages().back(), intro + "Duplicate Names with different sexes are not allowed.");

    editor.record.sex = "F";
    ui.answer("Do you want to save this Athlete's record as entered?", Answer::Cancel);
    const auto cancelled = editor.save();
    EXPECT_EQ(cancelled.status, AthleteSaveStatus::Refused);
    EXPECT_EQ(cancelled.focus, AthleteField::LastName);
    EXPECT_EQ(ui.shown().back().title, "Duplicate Name Found");
    EXPECT_EQ(ui.shown().back().buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages().back(),
              intro +
                  "Warning: you already have an Athlete on file with that name.\r\nYou have three options:\r\n"
                  "Select 'Yes' to save the record as entered.\r\nSelect 'No' to merge with other Athlete on file.\r\n"
                  "Select 'Cancel' to return to editing this record.\r\n"
                  "Do you want to save this Athlete's record as entered?");
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE Last = 'O''Neil' AND Initial = 'B'"), 1);

    // Choosing to merge a record not yet stored: the athlete on file takes its place.
    ui.answer("Do you want to save", Answer::No);
    EXPECT_EQ(editor.save().status, AthleteSaveStatus::Merged);
    EXPECT_EQ(editor.record.key, onFile);
    EXPECT_EQ(editor.record.last, "O'Neil");

    AthleteEditor again(db());
    again.record = athlete(school, "O'NEIL", "ann", "F", "B");
    ui.answer("Do you want to save", Answer::Yes);
    EXPECT_EQ(again.save().status, AthleteSaveStatus::Saved);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE Last = 'O''Neil' AND Initial = 'B'"), 2);
}

TEST_F(AthleteTest, MergingFromTheDuplicateDialogKeepsTheAthleteFoundWithBothResults) {
    const auto meet = addMeet("Dual", "2024-04-02");
    const auto found = addAthlete(school, "Lee", "Sam", "M");
    const auto edited = addAthlete(school, "Lea", "Sam", "M");
    addResult(meet, found, "I", 1);
    addResult(meet, edited, "I", 2);

    test::ScriptedUi ui;
    AthleteEditor editor(db());
    ASSERT_TRUE(editor.open(edited));
    editor.record.last = "Lee";
    ui.answer("Do you want to save", Answer::No);
    EXPECT_EQ(editor.save().status, AthleteSaveStatus::Merged);
    EXPECT_EQ(editor.record.key, found);
    EXPECT_EQ(session().currentAthlete(), found);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ?", found), 2);
}

TEST_F(AthleteTest, SexChangesAreRefusedWhileResultsOrRelayLegsAreOnFile) {
    const auto meet = addMeet("Relays", "2024-04-02");
    const auto individual = addAthlete(school, "One", "Ida", "F");
    const auto relayOnly = addAthlete(school, "Two", "Rae", "F");
    const auto alternate = addAthlete(school, "Three", "Ash", "F");
    const auto noResults = addAthlete(school, "Four", "Cam", "F");
    addResult(meet, individual, "I", 1);
    addRelay(meet, school, 2, relayOnly);
    addRelay(meet, school, 6, alternate);
    const std::string refusal = "This athlete's sex can't be changed while this is true.\r\n";

    for (const auto& [key, message] :
         {std::pair{individual, refusal + "This athlete has individual results on file.  "},
          {relayOnly, refusal + "This athlete has relay results on file.  "},
          {alternate, refusal + "This athlete has relay results on file.  "}, {noResults, std::string{}}}) {
        test::ScriptedUi ui;
        AthleteEditor editor(db());
        ASSERT_TRUE(editor.open(key));
        editor.record.sex = "M";
        const auto status = editor.save().status;
        if (message.empty()) {
            EXPECT_EQ(status, AthleteSaveStatus::Saved);
            EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE Athlete = ? AND Sex = 'M'", key), 1);
        } else {
            EXPECT_EQ(status, AthleteSaveStatus::Refused) << key;
            EXPECT_EQ(ui.messages(), std::vector<std::string>{message});
            EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE Athlete = ? AND Sex = 'F'", key), 1);
        }
    }
}

TEST_F(AthleteTest, BothRowsAreWrittenAndSiblingsLendTheirFamilyDetails) {
    test::ScriptedUi ui;
    AthleteEditor editor(db());
    editor.startNew({"ON", "CAN", "Guelph", "N1H"});
    editor.record.team = school;
    editor.record.last = "O'Brien";
    editor.record.first = "Kate";
    editor.record.sex = "F";
    editor.record.contact.addr = "12 Elm St";
    editor.record.contact.primaryLast = "O'Brien";
    editor.record.contact.dayP1 = "555-0101";
    editor.record.contact.medication = "Inhaler";
    editor.record.contact.cusValue[0] = "Blue";
    editor.record.contact.cusValue[4] = "Size M";
    editor.record.contact.cusValue[7] = "Left";
    ASSERT_EQ(editor.save().status, AthleteSaveStatus::Saved);
    const auto kate = *editor.record.key;
    EXPECT_EQ(count("SELECT count(*) FROM ATHINFO WHERE Athlete = ? AND City = 'Guelph' AND State = 'ON'"
                    " AND Cntry = 'CAN' AND ZIP = 'N1H' AND CusValue1 = 'Blue' AND CusValue5 = 'Size M' AND CusValue8 = 'Left'",
                    kate),
              1);

    // Saving again rewrites the same info row.
    editor.record.contact.city = "Fergus";
    ASSERT_EQ(editor.save().status, AthleteSaveStatus::Saved);
    EXPECT_EQ(count("SELECT count(*) FROM ATHINFO WHERE Athlete = ?", kate), 1);

    addAthlete(school, "O'Brien", "Noaddr", "M");  // no ATHINFO row, no address: not a sibling
    AthleteEditor sibling(db());
    sibling.startNew();
    sibling.record.last = "o'brien";
    const auto found = sibling.FindSiblings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].key, kate);
    EXPECT_EQ(found[0].addr, "12 Elm St");
    ASSERT_TRUE(sibling.CopySiblingContacts(kate));
    EXPECT_EQ(sibling.record.contact.addr, "12 Elm St");
    EXPECT_EQ(sibling.record.contact.city, "Fergus");
    EXPECT_EQ(sibling.record.contact.primaryLast, "O'Brien");
    EXPECT_EQ(sibling.record.contact.dayP1, "555-0101");
    EXPECT_EQ(sibling.record.contact.medication, "");
    EXPECT_EQ(sibling.record.contact.cusValue[0], "");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AthleteTest, OpeningAndMovingBetweenAthletes) {
    const auto a = addAthlete(school, "Ant", "Al", "M");
    const auto b = addAthlete(school, "Bee", "Bo", "M");
    test::ScriptedUi ui;
    AthleteEditor editor(db());
    ASSERT_TRUE(editor.open(a));
    EXPECT_TRUE(editor.openNeighbour(true));
    EXPECT_EQ(editor.record.key, b);
    EXPECT_FALSE(editor.openNeighbour(true));
    EXPECT_TRUE(editor.openNeighbour(false));
    EXPECT_EQ(editor.record.last, "Ant");
    EXPECT_FALSE(editor.open(b + 10));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Athlete not found"});
}

TEST(TypedDates, DatesBefore1930AreRefused) {
    test::ScriptedUi ui;
    EXPECT_FALSE(acceptTypedDate(Date{year{1929}, December, day{31}}));
    EXPECT_TRUE(acceptTypedDate(Date{year{1930}, January, day{1}}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Please use the drop-down calendar to enter dates before 1930."});
}

}  // namespace
}  // namespace sk
