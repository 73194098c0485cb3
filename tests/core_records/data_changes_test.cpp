/*
 * Tests the data change announcements. DataChanges delivers each announced change to its live
 * subscriptions in the order they subscribed, and a Subscription that is reset stops being called.
 * ChangeRecorder collects every change announced on the session's channel as table and key pairs.
 * The later tests use it to check which tables a save, rename or merge announced, and that refused
 * or failed operations announce nothing.
 */
#include "core/app/data_changes.h"

#include <set>
#include <string>
#include <utility>

#include "core/domain/merge.h"
#include "core/screens/codes.h"
#include "core/screens/team_record.h"
#include "records_fixture.h"

namespace sk {
namespace {

using Announced = std::set<std::pair<std::string, std::int64_t>>;
// Marks, in the recorded set, a change that names no key.
constexpr std::int64_t kAnyRow = -1;

// Every change announced while it lives, a change of any rows as `kAnyRow`.
class ChangeRecorder {
public:
    ChangeRecorder()
        : subscription_(sessionChanges().subscribe(
              [this](const DataChange& c) { seen.emplace(c.table, c.key.value_or(kAnyRow)); })) {}
    Announced seen;

private:
    DataChanges::Subscription subscription_;
};

TEST(DataChangesDelivery, ListenersHearInOrderAndAnEndedSubscriptionIsNotCalled) {
    DataChanges changes;
    std::string heard;
    DataChanges::Subscription second;
    auto first = changes.subscribe([&](const DataChange& c) {
        heard += "1" + c.table;
        second.reset();  // a window closed by the first listener
    });
    second = changes.subscribe([&](const DataChange&) { heard += "2"; });
    // touches matches "team" against "TEAM", so the table name is compared without regard to case.
    auto third = changes.subscribe([&](const DataChange& c) { heard += c.touches("team", 5) ? "3" : "-"; });

    changes.announce({"TEAM", 5});
    EXPECT_EQ(heard, "1TEAM3");

    heard.clear();
    first.reset();
    changes.announce({"TEAM", 6});
    // With the first ended, only the third runs, and row 6 is not row 5.
    EXPECT_EQ(heard, "-");

    DataChanges::Subscription moved = std::move(third);
    heard.clear();
    changes.announce({"TEAM", std::nullopt});
    // The moved subscription still listens, and a change without a key touches row 5 too.
    EXPECT_EQ(heard, "3");
}

class DataChangesTest : public test::RecordsTest {
protected:
    std::int64_t team = addTeam("TMA");
    test::ScriptedUi ui;
};

TEST_F(DataChangesTest, SavesRenamesAndMergesAnnounceWhatTheyChanged) {
    const auto other = addTeam("TMB");
    const auto kept = addAthlete(team, "Lee", "Sam", "M");
    const auto merged = addAthlete(team, "Lee", "Samuel", "M");

    {
        ChangeRecorder recorder;
        TeamEditor editor(db());
        ASSERT_TRUE(editor.open(team));
        editor.record.code = "TMC";
        ASSERT_EQ(editor.save(), TeamSaveStatus::Saved);
        EXPECT_TRUE(recorder.seen.contains({"TEAM", team}));
    }
    {
        ChangeRecorder recorder;
        ASSERT_TRUE(SaveCode(db(), 0, "VAR", "Varsity", std::nullopt));
        ui.answer("You have changed the original code", Answer::Yes);
        ASSERT_TRUE(RenameCode(db(), 0, "VAR", "V1"));
        EXPECT_TRUE(recorder.seen.contains({"CODE", kAnyRow}));
        // The rename announces the CODE, ATHLETE and FAVORITES tables without a key.
        EXPECT_TRUE(recorder.seen.contains({"ATHLETE", kAnyRow}));  // the athletes of the group
        EXPECT_TRUE(recorder.seen.contains({"FAVORITES", kAnyRow}));
    }
    {
        ChangeRecorder recorder;
        ASSERT_TRUE(MergeAthlete(db(), merged, kept));
        // An athlete merge names both athletes and announces the results, entries and relays
        // tables as a whole.
        for (const auto& change : Announced{{"ATHLETE", merged}, {"ATHLETE", kept}, {"RESULT", kAnyRow},
                                            {"ENTRY", kAnyRow}, {"RELAY", kAnyRow}})
            EXPECT_TRUE(recorder.seen.contains(change)) << change.first << " " << change.second;
    }
    {
        ChangeRecorder recorder;
        ASSERT_TRUE(MergeTeam(db(), other, team));
        for (const auto& change : Announced{{"TEAM", other}, {"TEAM", team}, {"ATHLETE", kAnyRow},
                                            {"COACHES", kAnyRow}, {"FAVORITES", kAnyRow}})
            EXPECT_TRUE(recorder.seen.contains(change)) << change.first << " " << change.second;
    }
}

TEST_F(DataChangesTest, RefusedAndFailedOperationsAnnounceNothing) {
    ChangeRecorder recorder;
    TeamEditor editor(db());
    ASSERT_TRUE(editor.open(team));
    editor.record.name = "";
    EXPECT_EQ(editor.save(), TeamSaveStatus::Refused);
    EXPECT_FALSE(MergeAthlete(db(), 999, 998));  // neither athlete exists
    EXPECT_FALSE(SaveCode(db(), 0, "", "Nothing", std::nullopt));
    // An empty team name, two unknown athletes and an empty code are each refused, and nothing is
    // heard.
    EXPECT_TRUE(recorder.seen.empty());
}

}  // namespace
}  // namespace sk
