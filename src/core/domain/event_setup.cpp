#include "core/domain/event_setup.h"

#include <algorithm>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/event_codes.h"
#include "core/domain/event_lists.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

bool hasEvents(Database& db, EventSide side, std::int64_t meet, std::string_view extraCondition = {}) {
    return db.scalarInt(fmt::format("SELECT 1 FROM {} WHERE MEET = ?{} LIMIT 1", eventTable(side), extraCondition), meet)
        .has_value();
}

// Writes `rows` as events of `meet` on `side`. Sub-events copied with their combined event point
// at its copy; the others lose their link. A session number the result side cannot hold is left
// out. Returns the number of rows written.
int insertCopies(Database& db, std::vector<MeetEvent> rows, EventSide side, std::int64_t meet) {
    std::map<std::int64_t, std::int64_t> newKeys;
    for (auto& row : rows) {
        const std::int64_t oldKey = row.key;
        row.meet = meet;
        if (side == EventSide::Results && row.session > 255) row.session = 0;
        const std::int64_t parent = std::exchange(row.multiEventId, 0);
        row.key = insertMeetEvent(db, side, row);
        row.multiEventId = parent;
        newKeys[oldKey] = row.key;
    }
    if (side == EventSide::Results) {
        auto link = db.prepare("UPDATE MTEVENT SET MultiEventID = ? WHERE MTEVENT = ?");
        for (const auto& row : rows) {
            if (row.multiEventId == 0) continue;
            const auto parent = newKeys.find(row.multiEventId);
            link.bindAll(parent == newKeys.end() ? 0 : parent->second, row.key).execute();
            link.reset();
        }
    }
    return static_cast<int>(rows.size());
}

std::vector<MeetEvent> eventsOfKind(Database& db, EventSide side, std::int64_t meet, const std::optional<std::string>& kind) {
    auto rows = loadMeetEvents(db, side, meet);
    if (kind) std::erase_if(rows, [&](const MeetEvent& row) { return row.kind != *kind; });
    return rows;
}

}  // namespace

int LoadDefaultEvents(Database& db, std::int64_t meet, EventSide side, bool indoor, long dashDistance) {
    int added = 0;
    runProcedure("basUtil.LoadDefaultEvents", [&] {
        Transaction transaction(db);
        int number = static_cast<int>(
            db.scalarInt(fmt::format("SELECT MAX(MTEV) FROM {} WHERE MEET = ?", eventTable(side)), meet).value_or(0));
        added = 0;
        for (const char* sex : {"M", "F"}) {
            for (const auto& item : defaultEventList(indoor, sex, dashDistance)) {
                MeetEvent row;
                row.meet = meet;
                row.number = ++number;
                row.loHi = 99;
                row.event = item.event;
                row.distance = item.distance;
                row.sex = sex;
                row.kind = "I";
                row.unit = item.event == event::kMileRun ? "E" : "M";
                insertMeetEvent(db, side, row);
                ++added;
            }
        }
        transaction.commit();
        return true;
    });
    if (added > 0) announceChange(eventTable(side));
    return added;
}

bool OfferDefaultEvents(Database& db, std::int64_t meet, EventSide side, long dashDistance) {
    if (hasEvents(db, side, meet, " AND I_R = 'I'")) return true;
    if (!askYesNo(GetLocalString(8590, "No events have been setup for the selected Meet.") + "\r\n" +
                  GetLocalString(8591, "Do you want STRIDEKEEPER to automatically load the default events ?")))
        return false;
    const auto facts = loadMeetFacts(db, meet);
    return LoadDefaultEvents(db, meet, side, facts && facts->indoor, dashDistance) > 0;
}

int CopyEntryEventsToResults(Database& db, std::int64_t meet) {
    int copied = 0;
    runProcedure("basUtil.CopyEntryEventsToResults", [&] {
        auto rows = loadMeetEvents(db, EventSide::Entries, meet);
        std::erase_if(rows, [](const MeetEvent& row) { return row.number <= 0; });
        Transaction transaction(db);
        copied = insertCopies(db, std::move(rows), EventSide::Results, meet);
        transaction.commit();
        return true;
    });
    if (copied > 0) announceChange("MTEVENT");
    return copied;
}

bool OfferEntryEventsForResults(Database& db, std::int64_t meet) {
    if (hasEvents(db, EventSide::Results, meet)) return true;
    if (!hasEvents(db, EventSide::Entries, meet, " AND MTEV > 0")) return false;
    if (!askYesNo(GetLocalString(8592, "There are no Result Events defined for this Meet.") + "\r\n" +
                  GetLocalString(8593, "Do you want to copy the Entry Events for use with Results?")))
        return false;
    return CopyEntryEventsToResults(db, meet) > 0;
}

std::string matchingMeetsCaption() { return GetLocalString(8594, "Meets matching Age Grouping of current meet : "); }

std::vector<MeetFacts> MeetsMatchingGrouping(Database& db, std::int64_t targetMeet) {
    std::vector<MeetFacts> matching;
    const auto target = loadMeetFacts(db, targetMeet);
    if (!target) return matching;
    auto st = db.query("SELECT MEET FROM MEET ORDER BY START DESC, MNAME");
    while (st.step()) {
        if (st.int64(0) == targetMeet) continue;
        auto meet = loadMeetFacts(db, st.int64(0));
        if (meet && meet->grouping() == target->grouping()) matching.push_back(std::move(*meet));
    }
    if (matching.empty())
        showMessage(GetLocalString(8595, "No meets availible that match Event Age Grouping of current meet (") +
                    target->ageGroups + ")");
    return matching;
}

int CopyEvents(Database& db, std::int64_t from, std::int64_t to, EventSide side, const std::optional<std::string>& kind) {
    int copied = 0;
    runProcedure("frmCopyEvents.CopyEvents", [&] {
        if (from == to) {
            showMessage(GetLocalString(8596, "You are trying to copy events from the current meet to itself."));
            return false;
        }
        if (db.scalarInt(fmt::format("SELECT 1 FROM {} WHERE MEET = ? LIMIT 1", linkedTable(side)), to)) {
            showMessage(side == EventSide::Entries
                            ? GetLocalString(8597, "This meet already has entries.  You can't copy new events.")
                            : GetLocalString(8598, "This meet already has results.  You can't copy new events."));
            return false;
        }
        if (hasEvents(db, side, to)) {
            const bool overwrite =
                side == EventSide::Entries
                    ? askYesNo(GetLocalString(8599, "There are already Entry Events for this Meet.") + "\r\n" +
                                   GetLocalString(8600, "Do you want to overwrite the existing events ?"),
                               GetLocalString(8601, "Overwrite Exiting Entry Events"))
                    : askYesNo(GetLocalString(8602, "There are already Result Events for this Meet.") + "\r\n" +
                                   GetLocalString(8603, "Do you want to overwrite the existing Result events?"),
                               GetLocalString(8604, "Overwrite Exiting Events"));
            if (!overwrite) return false;
        }
        auto rows = eventsOfKind(db, EventSide::Entries, from, kind);
        if (rows.empty()) {
            showMessage(GetLocalString(8605, "No Entry Events found in selected Meet.  Will try to copy Result Events."));
            rows = eventsOfKind(db, EventSide::Results, from, kind);
        }
        if (rows.empty()) {
            showMessage(GetLocalString(8606, "You selected meet does not have any Events defined."));
            return false;
        }
        // The target's events are replaced only once there is something to put in their place.
        Transaction transaction(db);
        db.exec(fmt::format("DELETE FROM {} WHERE MEET = ?", eventTable(side)), to);
        copied = insertCopies(db, std::move(rows), side, to);
        transaction.commit();
        return true;
    });
    if (copied > 0) announceChange(eventTable(side));
    return copied;
}

}  // namespace sk
