#include "core/domain/age_up.h"

#include "core/db/database.h"

namespace sk {

Date DefaultAgeUpDate(const AgeUpOptions& options, Date today) {
    if (options.ageupToCurrent && options.systemAgeUp) return *options.systemAgeUp;
    return today;
}

Date GetMeetAgeUpDate(Database& db, std::int64_t meet, const AgeUpOptions& options, Date today) {
    auto st = db.query("SELECT AGEUP, START FROM MEET WHERE MEET = ?", meet);
    if (st.step()) {
        if (auto ageUp = st.date(0)) return *ageUp;
        if (auto start = st.date(1)) return *start;
    }
    if (options.meetAgeup && options.meetAgeUp) return *options.meetAgeUp;
    return DefaultAgeUpDate(options, today);
}

}  // namespace sk
