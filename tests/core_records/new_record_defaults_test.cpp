/*
 * New athlete, team and meet records take their starting values from the options record: state,
 * citizenship, city, zip and age grouping. The team's type and the meet's age grouping follow from
 * that age grouping.
 */
#include "core/app/options.h"
#include "core/screens/athlete_record.h"
#include "core/screens/meet_record.h"
#include "core/screens/team_record.h"
#include "records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;

// The front ends start new records without naming defaults: the options record supplies them.
TEST_F(RecordsTest, NewRecordsStartWithTheOptionsDefaults) {
    options().state = "ON";
    options().citizen = "CAN";
    options().defCity = "Guelph";
    options().defZip = "N1H";
    options().ageGrouping = "A";

    AthleteEditor athlete(db());
    athlete.record.last = "Left over";
    // startNew clears what the editor held before, so the leftover last name comes back empty.
    athlete.startNew();
    EXPECT_EQ(athlete.record.last, "");
    EXPECT_EQ(athlete.record.contact.state, "ON");
    EXPECT_EQ(athlete.record.contact.cntry, "CAN");
    EXPECT_EQ(athlete.record.contact.city, "Guelph");
    EXPECT_EQ(athlete.record.contact.zip, "N1H");

    TeamEditor team(db());
    team.startNew();
    EXPECT_EQ(team.record.state, "ON");
    EXPECT_EQ(team.record.country, "CAN");
    // An options age grouping of "A" makes a new team's type "AGE".
    EXPECT_EQ(team.record.type, "AGE");

    MeetEditor meet(db());
    options().ageGrouping = "D";
    meet.startNew();
    EXPECT_EQ(meet.record.ageGrouping, "D");
    // An empty age grouping in the options falls back to "A" for a new meet.
    options().ageGrouping = "";
    meet.startNew();
    EXPECT_EQ(meet.record.ageGrouping, "A");
}

}  // namespace
}  // namespace sk
