#pragma once
// The date on which ages count.
//
// A meet counts ages on its age-up date, or on its first day when it has none. Without a meet,
// ages count on the system age-up date when the options ask for one (AgeupToCurrent with
// SysAgeUp), else on today's date. A meet that cannot be found counts on the meet age-up date of
// the options (MtAgeup with MtDate) when they set one, else like no meet at all.

#include <cstdint>
#include <optional>

#include "core/db/date.h"

namespace sk {

class Database;

// The age-up settings of the options record.
struct AgeUpOptions {
    bool ageupToCurrent = false;       // AgeupToCurrent
    std::optional<Date> systemAgeUp;   // SysAgeUp
    bool meetAgeup = false;            // MtAgeup
    std::optional<Date> meetAgeUp;     // MtDate
};

// The age-up date of screens and reports that have no meet.
Date DefaultAgeUpDate(const AgeUpOptions& options, Date today);

// The age-up date of a meet: MEET.AGEUP, else MEET.START.
Date GetMeetAgeUpDate(Database& db, std::int64_t meet, const AgeUpOptions& options, Date today);

}  // namespace sk
