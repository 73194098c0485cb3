// Removing a meet event.

#include <fmt/format.h>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/meet_event_rules.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

void refuseLinked(EventSide side) {
    showMessage(GetLocalString(8580, "That event has at least one ") +
                (side == EventSide::Results ? GetLocalString(8581, "Result") : GetLocalString(8582, "Entry")) +
                GetLocalString(8583, " linked to it.  Can't delete."));
}

}  // namespace

bool DeleteMeetEvent(Database& db, EventSide side, std::int64_t key) {
    const bool deleted = runProcedure("frmMtEvent.DeleteEvent", [&] {
        const auto row = loadMeetEvent(db, side, key);
        if (!row) return true;
        if (row->isSubEvent()) {
            showMessage(GetLocalString(
                8584, "You can not delete Sub-Events separately.  You must delete the Multi-Event they are under."));
            return false;
        }
        // The results of a combined event's disciplines belong to it as well.
        const bool linked =
            hasLinkedRows(db, side, key) ||
            (side == EventSide::Results &&
             db.scalarInt("SELECT 1 FROM RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT = MTEVENT.MTEVENT "
                          "WHERE MTEVENT.MultiEventID = ? LIMIT 1",
                          key));
        if (linked) {
            refuseLinked(side);
            return false;
        }
        Transaction transaction(db);
        db.exec(fmt::format("DELETE FROM {} WHERE MTEVENT = ?", eventTable(side)), key);
        if (side == EventSide::Results) db.exec("DELETE FROM MTEVENT WHERE MultiEventID = ?", key);
        transaction.commit();
        return true;
    });
    return announceIf(deleted, eventTable(side), key);
}

}  // namespace sk
