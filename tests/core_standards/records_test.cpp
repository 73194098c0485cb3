#include <gtest/gtest.h>

#include <functional>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/db/database.h"
#include "core/domain/record_entry.h"
#include "core/domain/record_lists.h"
#include "core/domain/record_lookup.h"
#include "support/fresh_session.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

class RecordListsTest : public test::FreshSession {
protected:
    RecordListsTest() { EXPECT_TRUE(createDatabase(home / "team.mdb")); }
    Database& db() { return session().db(); }

    std::int64_t makeList(const std::string& name, const std::string& outdoor = "O",
                          ListGrouping grouping = ListGrouping::Open, const std::string& flag = "") {
        const auto key = SaveRecordList(db(), {0, name, listGroupingCode(grouping), outdoor, flag});
        EXPECT_TRUE(key) << name;
        return key.value_or(0);
    }

    // A 100 m record of the open list `list`.
    static RecordRow hundred(std::int64_t list, Mark score, const std::string& holder = "Al Ash") {
        return {.record = list, .recText = holder, .score = score, .distance = 100, .event = 1, .sex = "M",
                .recYear = "2026"};
    }
    std::int64_t rows(std::int64_t list) { return recordCount(db(), list); }

    test::ScriptedUi ui;
};

TEST_F(RecordListsTest, CreateAndRenameRefuseWithTheirMessages) {
    const auto school = makeList("School", "O", ListGrouping::Open, "*");
    struct Case {
        RecordList list;
        std::string message;
    } cases[] = {
        {{0, " ", "O", "O", ""}, "You must supply a name for the record file."},
        {{0, "League", "O", "", ""}, "Please select either Outdoor or Indoor"},
        {{0, "League", "", "O", ""}, "Please select the Event Age Grouping for these Records."},
        {{0, "SCHOOL", "A", "O", ""},
         "SCHOOL already exists.\r\nYour new Record File name matches an existing Record File name."},
        {{0, "League", "A", "O", "*"}, "The selected Flag is already in use by School"},
    };
    for (const auto& c : cases) {
        ui.clear();
        EXPECT_FALSE(SaveRecordList(db(), c.list)) << c.message;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
    }
    EXPECT_TRUE(SaveRecordList(db(), {0, "School", "O", "I", ""})) << "the same name of the other kind";
    EXPECT_TRUE(SaveRecordList(db(), {school, "School Outdoor", "O", "O", "*"})) << "a rename keeps its own flag";
    EXPECT_EQ(findRecordList(db(), school)->descript, "School Outdoor");
    makeList("Hidden1", "O", ListGrouping::Open, "X");
    makeList("Hidden2", "O", ListGrouping::Open, "x");
}

TEST_F(RecordListsTest, ChangingKindAsksAndMovesTheRecords) {
    const auto list = makeList("Team");
    ASSERT_EQ(SaveRecordEntry(db(), hundred(list, 1100)), RecordSaved::Added);
    ui.answer("Are you sure you want to make this change ?", Answer::No);
    EXPECT_FALSE(SaveRecordList(db(), {list, "Team", "O", "I", ""}));
    EXPECT_EQ(findRecordList(db(), list)->outdoor, "O");
    ui.answer("Warning: you have changed this record from Outdoors to Indoors", Answer::Yes);
    EXPECT_TRUE(SaveRecordList(db(), {list, "Team", "O", "I", ""}));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM RECORDS WHERE OUT_DOOR = 'I'"), 1);
    EXPECT_TRUE(ui.scriptDone());
}

TEST_F(RecordListsTest, CopyWarnsAcrossKindsAndRefusesAnEmptySource) {
    const auto outdoor = makeList("Out");
    const auto indoor = makeList("In", "I");
    const auto empty = makeList("Empty");
    ASSERT_EQ(SaveRecordEntry(db(), hundred(outdoor, 1100)), RecordSaved::Added);
    EXPECT_FALSE(CopyRecordList(db(), empty, indoor));
    EXPECT_TRUE(ui.showed("No Records available to copy in selected file."));
    ui.answer("Warning: You are copying Outdoor Records to Indoor Records.  Do you still want to copy these records ?",
              Answer::No);
    EXPECT_FALSE(CopyRecordList(db(), outdoor, indoor));
    EXPECT_EQ(rows(indoor), 0);
    ui.answer("Outdoor Records to Indoor Records", Answer::Yes);
    EXPECT_EQ(CopyRecordList(db(), outdoor, indoor), 1);
    EXPECT_EQ(LoadRecords(db(), indoor).at(0).outDoor, "I");
    EXPECT_EQ(rows(outdoor), 1);

    ui.answer("Are you sure you want to delete these Records ?", Answer::Yes);
    EXPECT_TRUE(DeleteRecordList(db(), outdoor));
    EXPECT_EQ(rows(outdoor), 0);
    EXPECT_FALSE(findRecordList(db(), outdoor));
}

TEST_F(RecordListsTest, EntryAddsTiesRefusesWorseAndReplacesOnBetter) {
    const auto list = makeList("Team");
    EXPECT_EQ(SaveRecordEntry(db(), hundred(list, 1100, "Al Ash")), RecordSaved::Added);
    EXPECT_EQ(SaveRecordEntry(db(), hundred(list, 1110, "Bo Birch")), RecordSaved::Refused);
    EXPECT_TRUE(ui.showed("The mark entered is not better than the existing mark."));
    ui.answer("Would you like to add this result as a Tie to the existing Record?", Answer::No);
    EXPECT_EQ(SaveRecordEntry(db(), hundred(list, 1100, "Cy Cole")), RecordSaved::Refused);
    EXPECT_EQ(rows(list), 1);
    ui.answer("That Record already exists.", Answer::Yes);
    EXPECT_EQ(SaveRecordEntry(db(), hundred(list, 1100, "Cy Cole")), RecordSaved::Tied);
    EXPECT_EQ(rows(list), 2);
    EXPECT_EQ(SaveRecordEntry(db(), hundred(list, 1090, "Di Dunn")), RecordSaved::Replaced);
    EXPECT_TRUE(ui.showed("Updated an existing record."));
    const auto records = LoadRecords(db(), list);
    ASSERT_EQ(records.size(), 1u) << "the new record replaces both tied holders";
    EXPECT_EQ(records[0].recText, "Di Dunn");
    // Another key (the women's record) stands on its own.
    auto women = hundred(list, 1250, "Eve");
    women.sex = "F";
    EXPECT_EQ(SaveRecordEntry(db(), women), RecordSaved::Added);
    EXPECT_TRUE(ui.scriptDone());
}

TEST_F(RecordListsTest, EntryChecksRunInOrder) {
    const auto ages = makeList("Ages", "O", ListGrouping::AgeGroups);
    const auto divisions = makeList("Divs", "O", ListGrouping::Division);
    auto entry = [&](auto change, std::int64_t list) {
        auto row = hundred(list, 1100);
        row.loAge = 13;
        row.hiAge = 14;
        row.division = "JV";
        change(row);
        return row;
    };
    struct Case {
        std::function<void(RecordRow&)> change;
        std::int64_t list;
        std::string message;
    } cases[] = {
        {[](RecordRow& r) { r.score = 0; r.recText = ""; }, ages, "You must enter a Mark."},
        {[](RecordRow& r) { r.recText = " "; r.recYear = ""; }, ages, "You must enter a Record Holder."},
        {[](RecordRow& r) { r.recYear = ""; r.sex = ""; }, ages, "You must enter a Year for the record."},
        {[](RecordRow& r) { r.loAge = 0; r.hiAge = 0; }, ages, "Please enter an Age Group."},
        {[](RecordRow& r) { r.division = ""; }, divisions, "Please select an Age Division."},
        {[](RecordRow& r) { r.loAge = 15; r.sex = ""; }, ages, "High Age must be greater than Low Age."},
        {[](RecordRow& r) { r.sex = ""; r.event = 0; }, ages, "Please select a sex for the record."},
        {[](RecordRow& r) { r.event = 40; }, ages, "Please select an Event for the record."},
        {[](RecordRow& r) { r.distance = 0; }, ages, "Please select a Distance for the record."},
    };
    for (const auto& c : cases) {
        ui.clear();
        EXPECT_EQ(SaveRecordEntry(db(), entry(c.change, c.list)), RecordSaved::Refused) << c.message;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM RECORDS"), 0);
}

TEST_F(RecordListsTest, RecordDistanceTakesDecimalsForTheMileOnly) {
    struct Case {
        std::string text;
        int event;
        std::optional<std::int32_t> distance;
        bool message;
    } cases[] = {{"100", 1, 100, false}, {"1.5", 3, 15, false}, {"2", 3, 20, false},
                 {"100.5", 1, std::nullopt, true}, {"abc", 1, std::nullopt, false}, {"1.55", 3, std::nullopt, false}};
    for (const auto& c : cases) {
        ui.clear();
        EXPECT_EQ(parseRecordDistance(c.text, c.event), c.distance) << c.text;
        EXPECT_EQ(ui.showed("You can only use decimal points in distances for the Mile event."), c.message) << c.text;
    }
}

TEST_F(RecordListsTest, IsRecordCountsEqualMarksComparesHandTimesFairlyAndSkipsHiddenLists) {
    const auto list = makeList("Team", "O", ListGrouping::AgeGroups, "*");
    auto record = hundred(list, 1100);
    record.loAge = 15;
    record.hiAge = 16;
    ASSERT_EQ(SaveRecordEntry(db(), record), RecordSaved::Added);
    auto hand = record;
    hand.event = 2;
    hand.distance = 400;
    hand.score = 5000;
    hand.timing = "H";
    ASSERT_EQ(SaveRecordEntry(db(), hand), RecordSaved::Added);

    RecordQuery row{.event = 1, .distance = 100, .sex = "M", .mark = 1100, .age = 15};
    EXPECT_TRUE(IsRecord(db(), list, row)) << "equalling a record counts";
    row.mark = 1101;
    EXPECT_FALSE(IsRecord(db(), list, row));
    row.mark = 1050;
    row.age = 17;
    EXPECT_FALSE(IsRecord(db(), list, row)) << "no record of that age";
    // The hand-timed 50.0 stands as 50.14 automatic (300 to 400 m adjustment).
    RecordQuery lap{.event = 2, .distance = 400, .sex = "M", .mark = 5013, .timing = "A", .age = 15};
    EXPECT_TRUE(IsRecord(db(), list, lap));
    lap.mark = 5015;
    EXPECT_FALSE(IsRecord(db(), list, lap));

    ASSERT_TRUE(SaveRecordList(db(), {list, "Team", "A", "O", "X"}));
    lap.mark = 4000;
    EXPECT_FALSE(IsRecord(db(), list, lap)) << "a hidden list gives no records";
}

TEST_F(RecordListsTest, MultipleRecordsListShownListsByName) {
    const auto state = makeList("State", "O", ListGrouping::Open, "S");
    const auto club = makeList("Club", "O", ListGrouping::Open, "C");
    const auto hidden = makeList("Hidden", "O", ListGrouping::Open, "X");
    const auto unflagged = makeList("Plain");
    for (auto [list, score] : {std::pair{state, 1050}, std::pair{club, 1080}, std::pair{hidden, 1000}, std::pair{unflagged, 1010}})
        ASSERT_EQ(SaveRecordEntry(db(), hundred(list, score, "Holder")), RecordSaved::Added);
    const auto texts = LoadMultipleRecords(db(), {.event = 1, .distance = 100, .sex = "M"});
    EXPECT_EQ(texts, (std::vector<std::string>{"Club - 10.80 2026 Holder", "State - 10.50 2026 Holder"}));
}

}  // namespace
}  // namespace sk
