#include "core/domain/hand_time_keys.h"

#include "core/db/database.h"

namespace sk {

void RecalculateHandTimedKeys(Database& db, const HandTimingAdjustments& adjustments) {
    auto results = db.query("SELECT RESULT, SCORE, DISTANCE, EVENT FROM RESULT WHERE TIMING = 'H' AND DISTANCE > 0");
    auto update = db.prepare("UPDATE RESULT SET SORT_ID = ? WHERE RESULT = ?");
    while (results.step()) {
        const auto adjustment =
            recalculationAdjustment(results.integer(2), results.integer(3), adjustments);
        if (!adjustment) continue;
        update.reset();
        update.bindAll(results.int64(1) + *adjustment, results.int64(0));
        update.execute();
    }
}

}  // namespace sk
