#pragma once
// Coaches of older layouts kept one name field (CName); the current layout keeps the last and
// first names apart and marks the head coach and the primary coaches of each team.
//
// The split: "Last, First" when the name holds a comma; otherwise the last word is the last name
// and the words before it the first name ("Mary Ann Lee" -> "Lee", "Mary Ann"); a single word is a
// last name. Each part keeps at most 20 characters.
//
// The flags: a coach whose title (CTitle) holds the word "head" in any letter case becomes a head
// coach; a head coach becomes the team's primary coach of the men (unless coaching only women)
// and of the women (unless coaching only men) where the team has none yet.

#include <string>
#include <string_view>

#include "core/db/database.h"

namespace sk::schema {

struct CoachName {
    std::string last, first;
};

CoachName SplitCoachName(std::string_view fullName);

// Splits the name of every coach whose last and first names are both empty, and sets the flags of
// those coaches. Coaches already split are left as they are.
void SplitCoachNames(Database& db);

}  // namespace sk::schema
