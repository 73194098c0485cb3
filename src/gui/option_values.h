#pragma once
// What the windows take from the options record of the open database.

#include <array>
#include <string>

#include "core/screens/athlete_record.h"
#include "core/screens/team_record.h"


namespace sk::gui {

// The longest flat race that is a Dash.
long dashDistance();
// The captions of the eight custom athlete fields.
std::array<std::string, 8> customFieldCaptions();
// What a new athlete and a new team start with.
AthleteDefaults athleteDefaults();
TeamDefaults teamDefaults();

}  // namespace sk::gui
