// Saving a meet event: the dialog's checks, the limits on events in use, the duplicate checks and
// the write.

#include <fmt/format.h>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/event_codes.h"
#include "core/domain/meet_event_rules.h"
#include "core/domain/ranking.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

bool refuse(const std::string& message) {
    showMessage(message);
    return false;
}

// Events with results may change only their note and switch between Dash and Run; events with
// entries only their note and qualifying mark (with its fee and better-than rule).
bool withinEditingLimits(const MeetEvent& stored, MeetEvent changed, EventSide side) {
    changed.note = stored.note;
    if (side == EventSide::Results) {
        const auto isFlatRace = [](int code) { return code == event::kDash || code == event::kRun; };
        if (isFlatRace(stored.event) && isFlatRace(changed.event)) changed.event = stored.event;
    } else {
        changed.standard = stored.standard;
        changed.betterThan = stored.betterThan;
        changed.fee = stored.fee;
    }
    return changed == stored;
}

bool checkEditingLimits(Database& db, EventSide side, const MeetEvent& stored, const MeetEvent& changed) {
    if (!hasLinkedRows(db, side, stored.key) || withinEditingLimits(stored, changed, side)) return true;
    if (side == EventSide::Results)
        return refuse(GetLocalString(8577, "Since this event has Results linked to it, you can only modify event notes") +
                      "\r\n" + GetLocalString(8578, "and change the event from Dash to Run or Run to Dash."));
    return refuse(GetLocalString(
        8579, "Since this event has Entries linked to it, you can only modify the Event Note or the Qualifying Mark "));
}

// Another event of the meet with the same identity. A sub-event is compared with sub-events only,
// and any other event with events that are not sub-events.
std::optional<std::string> duplicateEventNumber(Database& db, EventSide side, const MeetEvent& row,
                                                AgeGrouping grouping) {
    std::string sql = fmt::format(
        "SELECT MTEV, COALESCE(MTEVX, '') FROM {} WHERE MEET = ? AND {} = ? AND SEX = ? AND EVENT = ? AND DISTANCE = ? "
        "AND I_R = ? AND UPPER(COALESCE(EV_SPEC, '')) = UPPER(?) AND MTEVENT <> ?",
        eventTable(side), grouping == AgeGrouping::Divisions ? "BRACKET" : "LO_HI");
    if (grouping != AgeGrouping::Open) sql += " AND UPPER(COALESCE(DIVISION, '')) = UPPER(?)";
    if (side == EventSide::Results) sql += row.isSubEvent() ? " AND MultiEventID > 0" : " AND COALESCE(MultiEventID, 0) = 0";
    auto st = db.prepare(sql);
    st.bindAll(row.meet, grouping == AgeGrouping::Divisions ? row.bracket : row.loHi, row.sex, row.event,
               static_cast<std::int64_t>(row.distance), row.kind, row.note, row.key);
    if (grouping != AgeGrouping::Open) st.bind(9, row.division);
    if (!st.step()) return std::nullopt;
    return std::to_string(st.integer(0)) + st.text(1);
}

// A combined event's sub-events carry its number, age range, division and sex.
void updateSubEvents(Database& db, const MeetEvent& parent) {
    db.exec("UPDATE MTEVENT SET MTEV = ?, LO_HI = ?, BRACKET = ?, DIVISION = ?, SEX = ? WHERE MultiEventID = ?",
            parent.number, parent.loHi, parent.bracket, parent.division, parent.sex, parent.key);
}

// Sub-event numbers still free for a combined event that is renumbered.
bool subEventNumbersFree(Database& db, const MeetEvent& parent, AgeGrouping grouping) {
    auto st = db.query("SELECT MTEVX FROM MTEVENT WHERE MultiEventID = ?", parent.key);
    while (st.step()) {
        auto holder = findEventByNumber(db, EventSide::Results, parent.meet, parent.number, st.text(0));
        if (holder && holder->multiEventId != parent.key) {
            showEventNumberTaken(std::to_string(parent.number) + st.text(0), *holder, grouping);
            return false;
        }
    }
    return true;
}

}  // namespace

bool checkEventFields(const MeetEvent& row, AgeGrouping grouping) {
    if (row.number <= 0) return refuse(GetLocalString(8560, "Event Number must be greater than 0"));
    if (needsDistance(row.event) && row.distance <= 0)
        return refuse(GetLocalString(8561, "Please select a Distance for the event."));
    if (!isEventCode(row.event)) return refuse(GetLocalString(8562, "Please select an Event."));
    if (row.sex != "M" && row.sex != "F") return refuse(GetLocalString(8563, "Please select a gender for the event."));
    if (grouping == AgeGrouping::AgeGroups && row.loHi != 0 && highAgeOf(row.loHi) <= lowAgeOf(row.loHi))
        return refuse(GetLocalString(8564, "High Age must be greater than Low Age."));
    if (grouping == AgeGrouping::Divisions && row.bracket == 0)
        return refuse(GetLocalString(8565, "Please select an Age Division."));
    if (grouping == AgeGrouping::AgeGroups && row.loHi == 0) return refuse(GetLocalString(8566, "Please set the Age Group."));
    if (row.isRelay() && row.athletesInRelay != 0 && (row.athletesInRelay < 2 || row.athletesInRelay > 8))
        return refuse(GetLocalString(8567, "Number of Runners in the Relay must be between 2 and 8"));
    return true;
}

SaveEventOutcome SaveEvent(Database& db, EventSide side, MeetEvent row, long dashDistance) {
    SaveEventOutcome outcome;
    runProcedure("frmMtEvent.SaveEvent", [&] {
        const auto meet = loadMeetFacts(db, row.meet);
        const AgeGrouping grouping = meet ? meet->grouping() : AgeGrouping::AgeGroups;
        if (row.distance <= 0) row.distance = roadRaceDistance(row.event, row.unit);
        if (!checkEventFields(row, grouping)) return false;

        const auto stored = row.key != 0 ? loadMeetEvent(db, side, row.key) : std::nullopt;
        if (!stored) row.key = 0;
        if (side == EventSide::Entries) row.multiEventId = 0;
        if (stored && !checkEditingLimits(db, side, *stored, row)) return false;
        if (auto number = duplicateEventNumber(db, side, row, grouping))
            return refuse(GetLocalString(8568, "That event already exists as event number ") + *number);
        if (auto holder = findEventByNumber(db, side, row.meet, row.number, row.letter); holder && holder->key != row.key) {
            showEventNumberTaken(row.numberText(), *holder, grouping);
            return false;
        }
        const bool renumbered = stored && side == EventSide::Results && stored->number != row.number;
        if (renumbered && !subEventNumbersFree(db, row, grouping)) return false;

        Transaction transaction(db);
        if (stored) {
            updateMeetEvent(db, side, row);
            if (side == EventSide::Results) {
                updateSubEvents(db, row);
                if ((stored->note != row.note || stored->event != row.event) && hasLinkedRows(db, side, row.key)) {
                    db.exec("UPDATE RESULT SET EV_SPEC = ?, EVENT = ? WHERE MTEVENT = ?", row.note, row.event, row.key);
                    outcome.rerankNeeded = true;
                }
            }
        } else {
            row.key = insertMeetEvent(db, side, row);
        }
        transaction.commit();
        outcome.saved = true;
        outcome.key = row.key;

        if (outcome.rerankNeeded) {
            showMessage(GetLocalString(8574, "Event Updated.  Events will now be Reranked."));
            ReRankAll(db);
        } else
            showMessage(stored ? GetLocalString(8573, "Event Updated") : GetLocalString(8572, "New Event Added"), {},
                        Icon::Information);
        if (!stored && side == EventSide::Results && isCombinedEvent(row.event) &&
            askYesNo(GetLocalString(8575, "Create sub events for this ") + eventName(row.event) +
                     GetLocalString(8576, " ?"))) {
            const auto [low, high] = eventAgeLimits(db, row, grouping);
            CreateSubEvents(db, row, low, high, dashDistance);
        }
        return true;
    });
    announceIf(outcome.saved, eventTable(side), outcome.key);
    return outcome;
}

}  // namespace sk
