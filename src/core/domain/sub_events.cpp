// The sub-events of a combined event: one results-side row per discipline, linked to the combined
// event by MultiEventID and numbered like it with the letters 1 to 9 and O.

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/event_lists.h"
#include "core/domain/meet_event_rules.h"

namespace sk {
namespace {

std::string subEventLetter(std::size_t position) { return position < 9 ? std::to_string(position + 1) : "O"; }

}  // namespace

bool CreateSubEvents(Database& db, const MeetEvent& parent, int lowAge, int highAge, long dashDistance) {
    const bool created = runProcedure("basUtil.CreateSubEvents", [&] {
        const auto list = subEventList(parent.event, parent.sex, usesYouthHurdles(lowAge, highAge), dashDistance);
        if (list.empty() || db.scalarInt("SELECT 1 FROM MTEVENT WHERE MultiEventID = ? LIMIT 1", parent.key)) return true;
        const auto meet = loadMeetFacts(db, parent.meet);
        const AgeGrouping grouping = meet ? meet->grouping() : AgeGrouping::AgeGroups;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (auto holder = findEventByNumber(db, EventSide::Results, parent.meet, parent.number, subEventLetter(i))) {
                showEventNumberTaken(std::to_string(parent.number) + subEventLetter(i), *holder, grouping);
                return false;
            }
        }
        Transaction transaction(db);
        for (std::size_t i = 0; i < list.size(); ++i) {
            MeetEvent sub;
            sub.meet = parent.meet;
            sub.number = parent.number;
            sub.letter = subEventLetter(i);
            sub.loHi = parent.loHi;
            sub.bracket = parent.bracket;
            sub.division = parent.division;
            sub.sex = parent.sex;
            sub.multiEventId = parent.key;
            sub.unit = "M";
            sub.kind = "I";
            sub.event = list[i].event;
            sub.distance = list[i].distance;
            insertMeetEvent(db, EventSide::Results, sub);
        }
        transaction.commit();
        return true;
    });
    return announceIf(created, "MTEVENT");
}

}  // namespace sk
