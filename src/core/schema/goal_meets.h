#pragma once
// Goal meets ("Goals - Outdoors", "Goals - Indoors") keep one goal event per event, distance and
// sex. Older layouts kept goal events without a sex, shared by men and women. The update gives each
// such event a companion for each sex (found by event and distance, or added), moves every goal to
// the event of its athlete's sex, and removes the shared event once no goal refers to it. Goals of
// athletes without a sex, and goals the athlete already has on the event of that sex, stay where
// they are.

#include "core/db/database.h"

namespace sk::schema {

void UpdateGoalMeets(Database& db);

}  // namespace sk::schema
