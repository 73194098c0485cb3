#include "core/screens/event_entries.h"

#include <algorithm>

#include "core/db/database.h"
#include "core/domain/event_codes.h"
#include "core/domain/marks.h"
#include "core/domain/relay_entries.h"
#include "core/domain/relay_teams.h"

namespace sk {
namespace {

std::string kindOf(const MeetEvent& event) { return event.isRelay() ? "R" : "I"; }

std::optional<StoredEntry> loadEntry(Database& db, std::int64_t key) {
    auto st = db.query("SELECT COALESCE(Score, 0), COALESCE(English, ''), COALESCE(Timing, ''), COALESCE(Misc, ''), "
                       "COALESCE(Ex, ''), COALESCE(HEAT, 0), COALESCE(LANE, 0) FROM ENTRY WHERE Entry = ?",
                       key);
    if (!st.step()) return std::nullopt;
    return StoredEntry{key,        static_cast<Mark>(st.int64(0)), st.text(1),   st.text(2), st.text(3),
                       st.text(4), st.integer(5),                  st.integer(6)};
}

Competitor entrant(Database& db, const MeetEvent& event, std::int64_t key, std::int64_t team) {
    if (event.isRelay()) return {key, team, relayTeamName(db, key), 0};
    return loadAthlete(db, key).value_or(Competitor{key, team, {}, 0});
}

}  // namespace

EntryTarget EntryLine::target(const MeetEvent& event) const {
    return {.meet = event.meet, .team = who.team, .athlete = who.key, .meetEvent = event.key, .kind = kindOf(event)};
}

std::vector<EntryLine> loadEntryLines(Database& db, const MeetEvent& event) {
    std::vector<EntryLine> lines;
    auto st = db.query("SELECT Entry, Athlete, COALESCE(Team, 0) FROM ENTRY WHERE MtEvent = ? AND I_R = ?", event.key,
                       kindOf(event));
    while (st.step()) lines.push_back({entrant(db, event, st.int64(1), st.int64(2)), loadEntry(db, st.int64(0))});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const EntryLine& a, const EntryLine& b) { return a.who.name < b.who.name; });
    return lines;
}

EntryLine reloadEntryLine(Database& db, const MeetEvent& event, const Competitor& who) {
    EntryLine line{who, std::nullopt};
    if (const auto key = findEntry(db, line.target(event))) line.entry = loadEntry(db, *key);
    return line;
}

std::string entrySeedText(const StoredEntry& entry, const MeetEvent& event) {
    std::string seed;
    if (entry.misc == "N") seed = "NT";
    else if (entry.score != 0) seed = FormatMark(entry.score, event.event, entry.unit.empty() ? event.unit : entry.unit);
    return entry.exhibition + seed;
}

OfferedSeed offeredSeed(Database& db, const MeetEvent& event, const Competitor& who) {
    const auto restriction = seedRestriction(db, event.meet);
    const BestMark best = event.isRelay() ? GetFastestRelay(db, who.team, event.distance, event.event, event.unit,
                                                            event.loHi, event.sex, restriction)
                                          : GetBest(db, who.key, event.distance, event.event, event.unit, event.note,
                                                    restriction);
    if (!best.found()) return {best, "NT"};
    std::string text = FormatMark(best.score, event.event, best.unit);
    if (!reachesQualifyingMark(event, best.score, best.unit)) text += "*";
    return {best, text};
}

EntryCounts entryCounts(Database& db, std::int64_t meet, std::int64_t athlete) {
    return {CountEntries(db, meet, athlete, "I", false), CountEntries(db, meet, athlete, "I", true),
            exceededEntryLimits(db, meet, athlete, false)};
}

std::vector<RelayRunner> relayRunners(Database& db, std::int64_t relay, std::int64_t meetEvent) {
    std::vector<RelayRunner> runners;
    const auto legs = relayLegs(db, relay);
    for (std::size_t leg = 0; leg < legs.size(); ++leg)
        if (legs[leg] != 0)
            if (const auto athlete = loadAthlete(db, legs[leg]))
                runners.push_back({legs[leg], athlete->name, static_cast<int>(leg + 1)});
    auto st = db.query("SELECT E.Athlete FROM ENTRY E JOIN RELAY R ON R.RELAY = ? AND E.Team = R.TEAM AND "
                       "E.Misc = R.LETTER WHERE E.MtEvent = ? AND E.I_R = 'E' AND E.Ex = ? ORDER BY E.Entry",
                       relay, meetEvent, std::string(kAlternateFlag));
    while (st.step())
        if (const auto athlete = loadAthlete(db, st.int64(0))) runners.push_back({st.int64(0), athlete->name, 0});
    return runners;
}

std::optional<std::vector<std::int64_t>> bestRelayOfTeam(Database& db, const MeetEvent& event, std::int64_t team,
                                                          long dashDistance) {
    std::vector<std::int64_t> candidates;
    for (const auto& athlete : eligibleAthletes(db, event))
        if (athlete.team == team) candidates.push_back(athlete.key);
    const int legs = event.athletesInRelay > 0 ? event.athletesInRelay : 4;
    const std::int64_t legDistance = event.distance / legs;
    const int legEvent = legDistance <= dashDistance ? event::kDash : event::kRun;
    return BestRelayRunners(db, candidates, legs, legDistance, legEvent, event.unit, seedRestriction(db, event.meet));
}

}  // namespace sk
