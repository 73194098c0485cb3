/*
 * Tests coach records against the fixture database. saveCoach drives one CoachEditor through
 * startNew, field setting and save while a ScriptedUi collects what is shown, so each call returns
 * the refusal messages or nothing. The first test walks the one-primary-coach rule case by case
 * and then reopens a saved coach. The second checks listing per team, the texts for whom a coach
 * coaches, and the question asked before removal.
 */
#include "core/screens/coach_record.h"
#include "records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;

class CoachTest : public RecordsTest {
protected:
    // Saves a coach of the team; the messages shown, empty when it was saved.
    std::vector<std::string> saveCoach(std::int64_t team, const std::string& last, bool men, bool women) {
        test::ScriptedUi ui;
        CoachEditor editor(db());
        editor.startNew(team);
        editor.record.lastName = last;
        editor.record.primaryMale = men;
        editor.record.primaryFemale = women;
        const bool saved = editor.save();
        // The save succeeds exactly when nothing was shown; the last name labels a failing call.
        EXPECT_EQ(saved, ui.messages().empty()) << last;
        return ui.messages();
    }

    std::int64_t team = addTeam("TMA");
    std::int64_t otherTeam = addTeam("TMB");
};

TEST_F(CoachTest, OnePrimaryHeadCoachPerDesignationAndTeam) {
    const std::string already = "There is already one other person designated as the Primary Head Coach for ";
    EXPECT_EQ(saveCoach(team, " ", false, false), std::vector<std::string>{"Coach Last Name is required."});
    EXPECT_TRUE(saveCoach(team, "Both", true, true).empty());
    EXPECT_EQ(saveCoach(team, "Second", true, true), std::vector<std::string>{already + "Head Coach"});
    // "Both" already holds the men-and-women designation, yet a men-only primary is accepted. The
    // pair of ticks is the designation, so a clash needs the same pair on the same team, as "More
    // Men" shows next.
    EXPECT_TRUE(saveCoach(team, "Men", true, false).empty());
    EXPECT_TRUE(saveCoach(team, "Women", false, true).empty());
    EXPECT_EQ(saveCoach(team, "More Men", true, false), std::vector<std::string>{already + "Head Men's"});
    EXPECT_EQ(saveCoach(team, "More Women", false, true), std::vector<std::string>{already + "Head Women's"});
    EXPECT_TRUE(saveCoach(team, "Assistant", false, false).empty());
    // Another team has its own designations, so its both-ways primary clashes with nothing.
    EXPECT_TRUE(saveCoach(otherTeam, "Theirs", true, true).empty());
    // Both, Men, Women, Assistant and Theirs are stored; the refused saves wrote no rows.
    EXPECT_EQ(count("SELECT count(*) FROM COACHES"), 5);

    // The head coach saved again keeps the designation.
    test::ScriptedUi ui;
    CoachEditor editor(db());
    ASSERT_TRUE(editor.open(*db().scalarInt("SELECT Coaches FROM COACHES WHERE cLastName = 'Both'")));
    editor.record.phone = "555-0100";
    EXPECT_TRUE(editor.save());
    EXPECT_FALSE(editor.open(999));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error trying to find coach record."});
}

TEST_F(CoachTest, ListShowsWhomEachCoachesAndRemovingAsksFirst) {
    saveCoach(team, "Zed", true, false);
    saveCoach(team, "Abel", false, false);
    // Written straight to the table, so Abel becomes women-only and gains a first name for the
    // removal question.
    db().exec("UPDATE COACHES SET FemaleOnly = 1, cFirstName = 'Ann' WHERE cLastName = 'Abel'");
    saveCoach(otherTeam, "Other", false, false);

    const auto coaches = ListCoaches(db(), team);
    // Only the two coaches of team are listed. Abel comes before Zed although Zed was saved first.
    ASSERT_EQ(coaches.size(), 2u);
    EXPECT_EQ(coaches[0].lastName, "Abel");
    EXPECT_TRUE(coaches[0].exportFlag);
    // Abel is no primary, so the text is empty, and FemaleOnly gives "Women Only". Zed, primary
    // for men with no only-flag, coaches "Women and Men".
    EXPECT_EQ(primaryForText(coaches[0]), "");
    EXPECT_EQ(coachForText(coaches[0]), "Women Only");
    EXPECT_EQ(primaryForText(coaches[1]), "Men Only");
    EXPECT_EQ(coachForText(coaches[1]), "Women and Men");

    test::ScriptedUi ui;
    ui.answer("Do you still want to remove: Ann Abel", Answer::No);
    EXPECT_FALSE(RemoveCoach(db(), *coaches[0].key));
    EXPECT_EQ(ui.messages().back(),
              "Warning: This action will remove the selected Coach.\r\n  Do you still want to remove: Ann Abel");
    EXPECT_EQ(ui.shown().back().title, "Remove Coach");
    // A fragment of the question is enough to script its answer.
    ui.answer("Do you still want to remove", Answer::Yes);
    EXPECT_TRUE(RemoveCoach(db(), *coaches[0].key));
    EXPECT_EQ(ListCoaches(db(), team).size(), 1u);
}

}  // namespace
}  // namespace sk
