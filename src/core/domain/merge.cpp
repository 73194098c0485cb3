#include "core/domain/merge.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/transaction.h"
#include "core/domain/ranking.h"
#include "core/domain/relay_legs.h"
#include "core/i18n/local_string.h"
#include "core/util/date_text.h"

namespace sk {
namespace {

// The record kind a merge folds: its table and key column, and the name failures are reported under.
struct Kind {
    std::string_view table;
    std::string_view key;
    std::string_view procedure;
};

constexpr Kind kAthlete{"ATHLETE", "Athlete", "basUtil.MergeAthlete"};
constexpr Kind kTeam{"TEAM", "Team", "basUtil.MergeTeam"};
constexpr Kind kMeet{"MEET", "MEET", "basUtil.MergeMeet"};

// The table a statement changes: the word after "UPDATE" or "DELETE FROM".
std::string_view changedTable(std::string_view sql) {
    for (std::string_view verb : {"UPDATE ", "DELETE FROM "})
        if (sql.starts_with(verb)) {
            sql.remove_prefix(verb.size());
            return sql.substr(0, sql.find(' '));
        }
    return {};
}

// Tells the open windows: the source is gone, the target holds what it had, and the rows that
// pointed at the source (any rows of the tables the statements changed) point elsewhere.
void announceMerge(const Kind& kind, std::int64_t source, std::int64_t target,
                   const std::vector<std::string>& statements) {
    announceChange(kind.table, source);
    announceChange(kind.table, target);
    for (const auto& sql : statements)
        if (const auto table = changedTable(sql); !table.empty()) announceChange(table);
}

// Runs `prepare` (when given), the statements (each with ?1 the target key and ?2 the source key)
// and deletes the source, in one transaction. A target that does not exist would leave the moved
// rows pointing nowhere, so it fails the merge before anything changes; so does a `prepare` that
// gives false.
bool runMerge(Database& db, const Kind& kind, std::int64_t source, std::int64_t target,
              const std::vector<std::string>& statements, const std::function<bool()>& prepare = {}) {
    if (source == target) return false;
    const std::string table = quoteName(kind.table), key = quoteName(kind.key);
    const bool merged = runProcedure(kind.procedure, [&] {
        Transaction transaction(db);
        if (db.scalarInt("SELECT count(*) FROM " + table + " WHERE " + key + " = ?", target).value_or(0) == 0)
            return false;
        if (prepare && !prepare()) return false;
        for (const auto& sql : statements) db.exec(sql, target, source);
        db.exec("DELETE FROM " + table + " WHERE " + key + " = ?", source);
        transaction.commit();
        return true;
    });
    if (merged) announceMerge(kind, source, target, statements);
    return merged;
}

// One of the two meet-event tables: its name, and the rows that point at its events.
struct MeetEventSide {
    std::string_view table;
    std::string_view pointers;  // UPDATE of the rows pointing at ?2, to point at ?1
    bool subEvents;             // whether rows of the table itself point at a combined event
};

constexpr MeetEventSide kResultEvents{"MTEVENT", "UPDATE RESULT SET MTEVENT = ?1 WHERE MTEVENT = ?2", true};
constexpr MeetEventSide kEntryEvents{"MTEVENTE", "UPDATE ENTRY SET MtEvent = ?1 WHERE MtEvent = ?2", false};

// The highest event number a meet may have.
constexpr int kHighestEventNumber = 999;

// Folds the source meet's events of one side into the target's before the source's rows move: an
// event with the same number and letter as a target event, and the same identity (event, distance,
// unit, sex, kind, age range, bracket, division, note, and being a sub-event or not), becomes that
// event: what pointed at it points at the target's, and it goes. Every other event whose number
// and letter the target already uses is given a number after the highest of both meets, one new
// number for each old one, so that a combined event keeps its sub-events together. False when the
// numbers would go beyond the highest an event may have.
bool foldMeetEvents(Database& db, const MeetEventSide& side, std::int64_t source, std::int64_t target) {
    const std::string table(side.table);
    const auto same = [](std::string_view column) {
        return std::string(" AND COALESCE(s.") + std::string(column) + ", '') = COALESCE(t." + std::string(column) +
               ", '') COLLATE NOCASE";
    };
    std::string pairs = "SELECT s.MTEVENT, t.MTEVENT FROM " + table + " s JOIN " + table +
                        " t ON t.MEET = ?1 AND t.MTEV = s.MTEV AND t.EVENT IS s.EVENT AND t.DISTANCE IS s.DISTANCE"
                        " AND t.LO_HI IS s.LO_HI AND COALESCE(t.BRACKET, 0) = COALESCE(s.BRACKET, 0)" +
                        same("MTEVX") + same("SEX") + same("I_R") + same("DIVISION") + same("EV_SPEC") +
                        " AND " + englishUnitSql("t.EVENT_YM") + " = " + englishUnitSql("s.EVENT_YM");
    if (side.subEvents) pairs += " AND (COALESCE(t.MultiEventID, 0) > 0) = (COALESCE(s.MultiEventID, 0) > 0)";
    pairs += " WHERE s.MEET = ?2";

    std::vector<std::pair<std::int64_t, std::int64_t>> folded;
    for (auto st = db.query(pairs, target, source); st.step();) folded.emplace_back(st.int64(0), st.int64(1));
    for (const auto& [from, into] : folded) {
        db.exec(side.pointers, into, from);
        if (side.subEvents) db.exec("UPDATE MTEVENT SET MultiEventID = ?1 WHERE MultiEventID = ?2", into, from);
        db.exec("DELETE FROM " + table + " WHERE MTEVENT = ?", from);
    }

    std::vector<int> clashing;
    for (auto st = db.query("SELECT DISTINCT s.MTEV FROM " + table + " s JOIN " + table +
                                " t ON t.MEET = ?1 AND t.MTEV = s.MTEV"
                                " AND COALESCE(t.MTEVX, '') = COALESCE(s.MTEVX, '') COLLATE NOCASE"
                                " WHERE s.MEET = ?2 ORDER BY s.MTEV",
                            target, source);
         st.step();)
        clashing.push_back(st.integer(0));
    int next = static_cast<int>(
        db.scalarInt("SELECT COALESCE(max(MTEV), 0) FROM " + table + " WHERE MEET IN (?, ?)", target, source)
            .value_or(0));
    for (const int number : clashing) {
        if (++next > kHighestEventNumber) return false;
        db.exec("UPDATE " + table + " SET MTEV = ? WHERE MEET = ? AND MTEV = ?", next, source, number);
    }
    return true;
}

void followMerge(std::optional<std::int64_t> current, std::int64_t source, std::int64_t target,
                 void (Session::*set)(std::optional<std::int64_t>)) {
    if (current == source) (session().*set)(target);
}

std::optional<std::string> athleteDescription(Database& db, std::int64_t athlete, std::string& sex) {
    auto st = db.query("SELECT First, Initial, Last, ID_NO, Sex FROM ATHLETE WHERE Athlete = ?", athlete);
    if (!st.step()) return std::nullopt;
    std::string text;
    for (int c = 0; c < 4; ++c) {
        const std::string part = st.text(c);
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
    }
    sex = st.text(4);
    return text;
}

struct MeetSummary {
    std::string description;  // the name and the start date
    std::optional<Date> start;
    bool indoor = false;
};

std::optional<MeetSummary> meetSummary(Database& db, std::int64_t meet) {
    auto st = db.query("SELECT MNAME, START, OUT_DOOR FROM MEET WHERE MEET = ?", meet);
    if (!st.step()) return std::nullopt;
    MeetSummary facts{st.text(0), st.date(1), st.text(2) == "I"};
    if (facts.start) facts.description += ' ' + mediumDateText(*facts.start);
    return facts;
}

bool refuse(std::string text) {
    showMessage(text);
    return false;
}

bool sameRecord(std::int64_t source, std::int64_t target) {
    if (source != target) return false;
    showMessage(GetLocalString(9601, "A record can't be merged into itself."));
    return true;
}

// The question, the merge, and "Merge Failed." when it did not run to its end.
bool askAndMerge(const std::string& intro, const std::string& source, const std::string& target,
                 const std::function<bool()>& merge) {
    if (!askYesNo(intro + source + "\r\n" + GetLocalString(9602, "into : ") + target)) return false;
    if (merge()) return true;
    showMessage(GetLocalString(9600, "Merge Failed."));
    return false;
}

}  // namespace

bool MergeAthlete(Database& db, std::int64_t source, std::int64_t target) {
    // Relay teams keep their own key in the athlete column of their results and entries ("R").
    std::vector<std::string> statements{
        "UPDATE RESULT SET ATHLETE = ?1 WHERE ATHLETE = ?2 AND coalesce(I_R, '') <> 'R'",
        "UPDATE ENTRY SET Athlete = ?1 WHERE Athlete = ?2 AND coalesce(I_R, '') <> 'R'",
        "DELETE FROM ATHRECR WHERE Athlete = ?2",
        "DELETE FROM ATHINFO WHERE Athlete = ?2",
    };
    for (int leg = 1; leg <= kRelayLegCount; ++leg)
        statements.push_back("UPDATE RELAY SET " + relayLegField(leg) + " = ?1 WHERE " + relayLegField(leg) + " = ?2");
    if (!runMerge(db, kAthlete, source, target, statements)) return false;
    followMerge(session().currentAthlete(), source, target, &Session::setCurrentAthlete);
    // The two athletes' results and relay legs now rank together; no other group changed.
    return rankAthleteGroups(db, target);
}

bool MergeTeam(Database& db, std::int64_t source, std::int64_t target) {
    const std::vector<std::string> statements{
        "UPDATE ATHLETE SET Team = ?1 WHERE Team = ?2",
        "UPDATE RESULT SET TEAM = ?1 WHERE TEAM = ?2",
        "UPDATE ENTRY SET Team = ?1 WHERE Team = ?2",
        "UPDATE RELAY SET TEAM = ?1 WHERE TEAM = ?2",
        "UPDATE COACHES SET Team = ?1 WHERE Team = ?2",
        "UPDATE CUSTOMRPTS SET Team = ?1 WHERE Team = ?2",
        // Favourites keep the team's code; it follows the team unless another team still has it.
        "UPDATE FAVORITES SET FavTeam = (SELECT TCode FROM TEAM WHERE Team = ?1)"
        " WHERE FavTeam = (SELECT TCode FROM TEAM WHERE Team = ?2)"
        " AND NOT EXISTS (SELECT 1 FROM TEAM o WHERE o.Team <> ?2 AND o.TCode = (SELECT TCode FROM TEAM WHERE Team = ?2))",
    };
    if (!runMerge(db, kTeam, source, target, statements)) return false;
    followMerge(session().currentTeam(), source, target, &Session::setCurrentTeam);
    loadTeamList();
    // The two teams' relay results now rank together; athletes' groups do not depend on their team.
    return rankTeamRelayGroups(db, target);
}

bool MergeMeet(Database& db, std::int64_t source, std::int64_t target) {
    const std::vector<std::string> statements{
        "UPDATE RESULT SET MEET = ?1 WHERE MEET = ?2",   "UPDATE ENTRY SET Meet = ?1 WHERE Meet = ?2",
        "UPDATE RELAY SET MEET = ?1 WHERE MEET = ?2",    "UPDATE MTEVENT SET MEET = ?1 WHERE MEET = ?2",
        "UPDATE MTEVENTE SET MEET = ?1 WHERE MEET = ?2",
    };
    const auto foldEvents = [&] {
        return foldMeetEvents(db, kResultEvents, source, target) && foldMeetEvents(db, kEntryEvents, source, target);
    };
    if (!runMerge(db, kMeet, source, target, statements, foldEvents)) return false;
    followMerge(session().currentMeet(), source, target, &Session::setCurrentMeet);
    return true;
}

bool confirmMergeAthlete(Database& db, std::int64_t source, std::int64_t target) {
    if (sameRecord(source, target)) return false;
    std::string sourceSex, targetSex;
    const auto from = athleteDescription(db, source, sourceSex);
    const auto into = athleteDescription(db, target, targetSex);
    if (!from || !into) return refuse(GetLocalString(9101, "Athlete not found"));
    if (sourceSex != targetSex) return refuse(GetLocalString(9603, "Can't merge with Athlete of a different sex."));
    return askAndMerge(GetLocalString(9604, "Merge all Athlete info, results and entries for : "), *from, *into,
                       [&] { return MergeAthlete(db, source, target); });
}

bool confirmMergeTeam(Database& db, std::int64_t source, std::int64_t target) {
    if (sameRecord(source, target)) return false;
    auto name = [&db](std::int64_t team) {
        auto st = db.query("SELECT TName FROM TEAM WHERE Team = ?", team);
        return st.step() ? std::optional<std::string>{st.text(0)} : std::nullopt;
    };
    const auto from = name(source), into = name(target);
    if (!from || !into) return refuse(GetLocalString(9200, "Error trying to find team record."));
    return askAndMerge(GetLocalString(9605, "Merge all Team info, coaches, results and entries for : "), *from,
                       *into, [&] { return MergeTeam(db, source, target); });
}

bool confirmMergeMeet(Database& db, std::int64_t source, std::int64_t target) {
    if (sameRecord(source, target)) return false;
    const auto from = meetSummary(db, source), into = meetSummary(db, target);
    if (!from || !into) return refuse(GetLocalString(9003, "Error trying to find Meet record."));
    if (from->indoor != into->indoor) return refuse(GetLocalString(9606, "You can't merge meets for different courses."));
    // Calendar days; a meet without a start date cannot be shown to be within a day of another.
    const bool withinOneDay =
        from->start && into->start &&
        std::chrono::abs(std::chrono::sys_days{*from->start} - std::chrono::sys_days{*into->start}).count() <= 1;
    if (!withinOneDay) return refuse(GetLocalString(9607, "You can't merge meets that are more than one day apart."));
    return askAndMerge(GetLocalString(9608, "Merge all Meet info, events, results and entries for : "),
                       from->description, into->description, [&] { return MergeMeet(db, source, target); });
}

}  // namespace sk
