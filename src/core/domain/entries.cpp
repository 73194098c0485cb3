#include "core/domain/entries.h"

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/domain/meet_events.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

bool refuse(const std::string& text) {
    showMessage(text);
    return false;
}

// Stores the seed and, for a new entry, checks the athlete's entry limits: warnings that name the
// athlete when `limitWarningName` is given.
bool storeSeed(Database& db, const EntryTarget& target, const ParsedMark& seed, std::string_view limitWarningName) {
    const bool isNew = !findEntry(db, target);
    if (!UpdateEntryScore(db, target, seed)) return false;
    if (isNew && target.kind == "I") {
        if (limitWarningName.empty()) WarnEntryLimits(db, target.meet, target.athlete, false);
        else WarnEntryLimitsNamed(db, target.meet, target.athlete, limitWarningName, false);
    }
    return true;
}

enum class HeatOrLane { Heat, Lane };

// Writes the heat or the lane of an entry, and of the runners of a relay team's entry.
bool updateHeatOrLane(Database& db, const EntryTarget& target, HeatOrLane which, int value) {
    const bool heat = which == HeatOrLane::Heat;
    return runProcedure(heat ? "basUtil.UpdateEntryHeat" : "basUtil.UpdateEntryLane", [&] {
        auto row = db.query("SELECT Entry, HEAT, LANE, Team FROM ENTRY WHERE Athlete = ? AND Meet = ? AND MtEvent = ? "
                            "AND I_R = ?",
                            target.athlete, target.meet, target.meetEvent, target.kind);
        if (!row.step())
            return refuse(
                GetLocalString(10031, "You must enter the athlete in the event before assigning a heat or lane."));
        const std::int64_t key = row.int64(0), team = row.int64(3);
        const int newHeat = heat ? value : row.integer(1), newLane = heat ? row.integer(2) : value;
        // A pair is taken only once both are given; a relay's runners share their relay's pair.
        if (newHeat > 0 && newLane > 0 &&
            db.scalarInt("SELECT Entry FROM ENTRY WHERE MtEvent = ? AND HEAT = ? AND LANE = ? AND Entry <> ? AND "
                         "I_R <> 'E'",
                         target.meetEvent, newHeat, newLane, key))
            return refuse(GetLocalString(10032, "Duplicate Heat/Lane combination found."));
        db.exec(heat ? "UPDATE ENTRY SET HEAT = ? WHERE Entry = ?" : "UPDATE ENTRY SET LANE = ? WHERE Entry = ?", value,
                key);
        if (target.kind == "R")
            db.exec(heat ? "UPDATE ENTRY SET HEAT = ?1 WHERE MtEvent = ?2 AND I_R = 'E' AND Team = ?3 AND Misc = "
                           "(SELECT LETTER FROM RELAY WHERE RELAY = ?4)"
                         : "UPDATE ENTRY SET LANE = ?1 WHERE MtEvent = ?2 AND I_R = 'E' AND Team = ?3 AND Misc = "
                           "(SELECT LETTER FROM RELAY WHERE RELAY = ?4)",
                    value, target.meetEvent, team, target.athlete);
        announceChange("ENTRY", key);
        return true;
    });
}

}  // namespace

std::optional<std::int64_t> findEntry(Database& db, const EntryTarget& t) {
    return db.scalarInt("SELECT Entry FROM ENTRY WHERE Athlete = ? AND Meet = ? AND MtEvent = ? AND I_R = ?", t.athlete,
                        t.meet, t.meetEvent, t.kind);
}

std::optional<std::int64_t> AddNewEntry(Database& db, const EntryTarget& t, std::string_view timing,
                                        std::string_view misc, Mark mark, std::string_view unit) {
    std::optional<std::int64_t> key;
    runProcedure("basUtil.AddNewEntry", [&] {
        db.exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R, Timing, Misc, Score, English) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                t.meet, t.athlete, t.meetEvent, t.team, t.kind, timing, misc, mark, unit);
        key = db.lastInsertId();
        return true;
    });
    return key;
}

bool UpdateEntryScore(Database& db, const EntryTarget& target, const ParsedMark& seed) {
    const bool stored = runProcedure("basUtil.UpdateEntryScore", [&] {
        const bool noTime = seed.special != special::None;
        if (const auto key = findEntry(db, target)) {
            // A relay runner's row keeps its relay letter (Misc) and alternate flag (Ex); on other rows
            // Misc "N" is the no-time sign.
            if (noTime)
                db.exec("UPDATE ENTRY SET Misc = CASE WHEN I_R = 'E' THEN Misc ELSE 'N' END, Score = 0, "
                        "Ex = CASE WHEN I_R = 'E' THEN Ex ELSE ? END WHERE Entry = ?",
                        seed.exhibition, *key);
            else
                db.exec("UPDATE ENTRY SET Score = ?, Timing = ?, English = ?, "
                        "Ex = CASE WHEN I_R = 'E' THEN Ex ELSE ? END, "
                        "Misc = CASE WHEN I_R <> 'E' AND Misc = 'N' THEN '' ELSE Misc END WHERE Entry = ?",
                        seed.mark, seed.timing, seed.unit, seed.exhibition, *key);
            return true;
        }
        if (target.athlete <= 0 || target.meet <= 0 || target.team <= 0 || target.meetEvent <= 0)
            return refuse(GetLocalString(10030, "Can't add Entry"));
        const auto key = AddNewEntry(db, target, noTime ? "" : seed.timing, noTime ? "N" : "", noTime ? 0 : seed.mark,
                                     seed.unit);
        if (!key) return refuse(GetLocalString(10033, "Could not add Entry"));
        if (!seed.exhibition.empty()) db.exec("UPDATE ENTRY SET Ex = ? WHERE Entry = ?", seed.exhibition, *key);
        return true;
    });
    return announceIf(stored, "ENTRY", findEntry(db, target));
}

bool reachesQualifyingMark(const MeetEvent& event, Mark mark, std::string_view unit) {
    if (mark == 0 || event.standard == 0) return true;
    // Compared as results are: times as they stand, field marks in millimetres, points by size.
    const auto key = [&](Mark m, std::string_view u) {
        return ResultSortKey(m, "", u, event.event, static_cast<int>(event.distance), {});
    };
    const auto seedKey = key(mark, unit), standardKey = key(event.standard, event.unit);
    return event.betterThan ? seedKey < standardKey : seedKey <= standardKey;
}

bool makesQualifyingMark(Database& db, const EntryTarget& target, const ParsedMark& seed) {
    if (seed.special != special::None || seed.mark == 0) return true;
    const auto enforced = db.scalarInt("SELECT ENFORCEQUALIFYING FROM MEET WHERE MEET = ?", target.meet);
    const auto event = loadMeetEvent(db, EventSide::Entries, target.meetEvent);
    if (!enforced.value_or(0) || !event || reachesQualifyingMark(*event, seed.mark, seed.unit)) return true;
    return refuse(event->distance > 0 ? GetLocalString(10034, "Input time does not make the Qualifying Mark.")
                                      : GetLocalString(10035, "Input mark does not make the Qualifying Mark."));
}

std::optional<ParsedMark> EnterTypedSeed(Database& db, const EntryTarget& target, std::string_view text,
                                         std::string_view limitWarningName) {
    const auto event = loadMeetEvent(db, EventSide::Entries, target.meetEvent);
    if (!event) {
        refuse(GetLocalString(10030, "Can't add Entry"));
        return std::nullopt;
    }
    auto seed = ParseSeedMark(text, event->distance > 0, event->unit);
    if (!seed || !makesQualifyingMark(db, target, *seed) || !storeSeed(db, target, *seed, limitWarningName)) return std::nullopt;
    return seed;
}

bool EnterOfferedBest(Database& db, const EntryTarget& target, std::string_view offeredText, const BestMark& best,
                      std::string_view limitWarningName) {
    const bool noTime = offeredText == "NT" || !best.found();
    if (noTime || offeredText.find_first_of("%*") != std::string_view::npos)
        return refuse(GetLocalString(
            10036, "Best time did not make the cut.  If you wish to enter this athlete you must enter a Custom Mark."));
    ParsedMark seed;
    seed.mark = best.score;
    seed.unit = best.unit;
    seed.timing = best.timing;
    return storeSeed(db, target, seed, limitWarningName);
}

bool UpdateEntryHeat(Database& db, const EntryTarget& target, int heat) {
    return updateHeatOrLane(db, target, HeatOrLane::Heat, heat);
}

bool UpdateEntryLane(Database& db, const EntryTarget& target, int lane) {
    return updateHeatOrLane(db, target, HeatOrLane::Lane, lane);
}

int CountEntries(Database& db, std::int64_t meet, std::int64_t athlete, std::string_view kind, bool field) {
    return static_cast<int>(
        db.scalarInt(field ? "SELECT count(*) FROM ENTRY E JOIN MTEVENTE M ON M.MTEVENT = E.MtEvent "
                             "WHERE E.Meet = ? AND E.Athlete = ? AND E.I_R = ? AND M.DISTANCE = 0"
                           : "SELECT count(*) FROM ENTRY E JOIN MTEVENTE M ON M.MTEVENT = E.MtEvent "
                             "WHERE E.Meet = ? AND E.Athlete = ? AND E.I_R = ? AND M.DISTANCE > 0",
                     meet, athlete, kind)
            .value_or(0));
}

ExceededLimits exceededEntryLimits(Database& db, std::int64_t meet, std::int64_t athlete, bool countRelays) {
    ExceededLimits exceeded;
    auto limits = db.query("SELECT MAXRUNENT, MAXFLDENT, MAXENT FROM MEET WHERE MEET = ?", meet);
    if (!limits.step()) return exceeded;
    const int maxRunning = limits.integer(0), maxField = limits.integer(1), maxCombined = limits.integer(2);
    const int running = CountEntries(db, meet, athlete, "I", false), field = CountEntries(db, meet, athlete, "I", true);
    const int relays =
        countRelays ? CountEntries(db, meet, athlete, "E", false) + CountEntries(db, meet, athlete, "E", true) : 0;
    // A limit of 0 is no limit; a combined limit replaces the other two.
    if (maxCombined > 0) {
        exceeded.combined = running + field + relays > maxCombined;
    } else {
        exceeded.running = maxRunning > 0 && running > maxRunning;
        exceeded.field = maxField > 0 && field > maxField;
    }
    return exceeded;
}

void WarnEntryLimits(Database& db, std::int64_t meet, std::int64_t athlete, bool countRelays) {
    const auto exceeded = exceededEntryLimits(db, meet, athlete, countRelays);
    if (exceeded.combined)
        showMessage(GetLocalString(10037, "Warning, you have exceeded the Maximum Entries for this Athlete."));
    if (exceeded.running)
        showMessage(GetLocalString(10038, "Warning, you have exceeded the Maximum Run Events for this Athlete."));
    if (exceeded.field)
        showMessage(GetLocalString(10039, "Warning, you have exceeded the Maximum Field Events for this Athlete."));
}

void WarnEntryLimitsNamed(Database& db, std::int64_t meet, std::int64_t athlete, std::string_view name,
                          bool countRelays) {
    const auto exceeded = exceededEntryLimits(db, meet, athlete, countRelays);
    const auto warn = [&](const std::string& limit) {
        showMessage(GetLocalString(10040, "Warning: This athlete has exceeded their maximum ") + limit + "\r\n" +
                    GetLocalString(10041, "Athlete: ") + std::string(name));
    };
    if (exceeded.combined) warn(GetLocalString(10042, "combined Individual plus Relay entries."));
    if (exceeded.running) warn(GetLocalString(10043, "Run Events."));
    if (exceeded.field) warn(GetLocalString(10044, "Field Events."));
}

}  // namespace sk
