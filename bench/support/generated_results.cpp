/*
 * Generates every result row of one meet in memory. runMeet shuffles the pool and enters athletes
 * in individual and combined events until the expected row count reaches the quota. It then walks
 * the events in order, handing each to the relay, combined or individual runner. Each runner
 * appends rows to the shared Context output and places them. Result and relay keys come from
 * NextKeys, which the caller keeps between meets so keys continue.
 */
#include "generated_results.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "meet_schedule.h"

namespace sk::bench {
namespace {

// Where the program itself would refuse a wind reading, and where it writes "NWI" into a new row.
bool takesWindReading(const GeneratedMeetEvent& e) {
    // Events 11 and 12 always take a reading; events 1 and 5 take one only at distances 1 to 200.
    if (e.event == 11 || e.event == 12) return true;
    return e.distance > 0 && e.distance < 201 && (e.event == 1 || e.event == 5);
}
bool startsWithoutWind(const GeneratedMeetEvent& e) {
    // This is broader than takesWindReading: any distance from 1 to 200 starts as "NWI", even when
    // no reading is ever drawn for it.
    return (e.distance >= 1 && e.distance <= 200) || e.event == 11 || e.event == 12;
}

std::string windText(int tenths) {
    const int magnitude = std::abs(tenths);
    // The argument is tenths: -7 gives "-0.7", 15 gives "+1.5", 0 gives "+0.0".
    return (tenths < 0 ? "-" : "+") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

// The state every runner shares. keys is a reference so that numbering carries on across meets,
// and out collects the rows.
struct Context {
    Random& random;
    const GeneratedMeet& meet;
    const std::vector<GeneratedMeetEvent>& events;
    const std::vector<GeneratedTeam>& teams;
    NextKeys& keys;
    MeetResults out;
};

double abilityFor(const GeneratedAthlete& a, Family family) {
    const auto f = std::size_t(family);
    if (a.trains[f]) return a.ability[f];
    const auto multi = std::size_t(Family::Multi);
    // An athlete who does not train the family falls back on the Multi ability less 0.3 (0.5
    // becomes 0.2), and otherwise gets -1.0.
    return a.trains[multi] ? a.ability[multi] - 0.3 : -1.0;
}

// A special result code drawn with the rates a club sees: scratches everywhere, false starts in
// sprints, disqualifications mostly over hurdles, unfinished distance races, fouls and no heights.
int drawSpecial(Random& random, const GeneratedMeetEvent& e) {
    // One draw is compared against cumulative thresholds. For event 5 at 400 m: r < 0.02 is
    // scratched, < 0.04 disqualified, < 0.043 a foul, and anything higher has no special code,
    // since the DNF rate is zero under 800 m.
    const double r = random.unit();
    switch (markKind(e.event, e.distance)) {
    case MarkKind::Time: {
        const double metres = raceMetres(e.event, e.distance, e.unit);
        const double disqualified = e.event == 5 ? 0.02 : 0.008;
        const double falseStart = metres <= 400 ? 0.003 : 0.0;
        const double unfinished = metres >= 800 ? 0.015 : 0.0;
        if (r < 0.02) return special::Scratched;
        if (r < 0.02 + disqualified) return special::Disqualified;
        if (r < 0.02 + disqualified + falseStart) return special::Foul;
        if (r < 0.02 + disqualified + falseStart + unfinished) return special::DidNotFinish;
        return special::None;
    }
    case MarkKind::Measure: {
        const double noMark = e.event == 9 || e.event == 10 ? 0.03 : 0.01;
        if (r < 0.02) return special::Scratched;
        if (r < 0.03) return special::Foul;
        if (r < 0.03 + noMark) return special::NoMark;
        return special::None;
    }
    case MarkKind::Points:
        if (r < 0.01) return special::Scratched;
        if (r < 0.04) return special::DidNotFinish;
        return special::None;
    }
    return special::None;
}

// Takes the next result key by post-increment, so the first row gets NextKeys' starting value.
GeneratedResult newResult(Context& c, const GeneratedMeetEvent& e, Key athlete, Key team, const std::string& round) {
    GeneratedResult r;
    r.key = c.keys.result++;
    r.athlete = athlete;
    r.team = team;
    r.meetEvent = &e;
    r.round = round;
    r.distance = e.distance;
    if (startsWithoutWind(e)) r.wind = "NWI";
    return r;
}

void setMark(Context& c, GeneratedResult& r, Mark score) {
    const GeneratedMeetEvent& e = *r.meetEvent;
    r.score = score;
    // Only timed events get a timing letter; the sort key then folds the mark, timing and unit
    // together with default hand-timing adjustments.
    if (markKind(e.event, e.distance) == MarkKind::Time) r.timing = c.meet.handTimed ? "H" : "A";
    r.sortKey = ResultSortKey(score, r.timing, e.unit, e.event, e.distance, HandTimingAdjustments{});
}

GeneratedResult individualResult(Context& c, const GeneratedMeetEvent& e, const GeneratedAthlete& a,
                                 const std::string& round) {
    GeneratedResult r = newResult(c, e, a.key, c.teams[a.team].key, round);
    // The special code is drawn first; a special row returns with score, timing and sortKey left
    // at their defaults.
    r.special = drawSpecial(c.random, e);
    if (r.special != special::None) return r;
    const MarkKind kind = markKind(e.event, e.distance);
    const double value = performance(averagePerformance(e.event, e.distance, e.unit, a.sex), kind,
                                     abilityFor(a, e.family()), a.ageOn(c.meet.start), c.random.normal(0, 1));
    switch (kind) {
    case MarkKind::Time: setMark(c, r, timeMark(value, c.meet.handTimed)); break;
    case MarkKind::Measure: setMark(c, r, e.unit == "E" ? englishMark(value) : metricMark(value)); break;
    case MarkKind::Points: setMark(c, r, pointsMark(value)); break;
    }
    // About one counted mark in 200 becomes an exhibition and takes no place.
    if (c.random.chance(0.005)) r.exhibition = "X";
    return r;
}

bool counts(const GeneratedResult& r) { return r.special == special::None && r.exhibition.empty(); }

// Places (ties share one) and, at a scored meet, points for the first six of a final.
void placeRows(Context& c, std::size_t from) {
    std::vector<GeneratedResult*> rows;
    for (std::size_t i = from; i < c.out.results.size(); ++i)
        if (counts(c.out.results[i])) rows.push_back(&c.out.results[i]);
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->sortKey < b->sortKey; });
    static constexpr int kPoints[] = {10, 8, 6, 4, 2, 1};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool tie = i > 0 && rows[i]->sortKey == rows[i - 1]->sortKey;
        rows[i]->place = tie ? rows[i - 1]->place : int(i) + 1;
        if (c.meet.scored && rows[i]->round == "F" && rows[i]->place <= 6) rows[i]->points = kPoints[rows[i]->place - 1] * 100;
    }
}

// Outdoors most heats of a sprint and most jumps get a reading; the rest keep "NWI".
void windReadings(Context& c, std::size_t from) {
    // Readings are drawn only outdoors.
    if (c.meet.setting != MeetSetting::Outdoor) return;
    // Races share one reading per eight rows (a heat); rows with distance 0 each draw their own.
    const int heatSize = c.out.results.at(from).distance > 0 ? 8 : 1;
    std::string reading;
    for (std::size_t i = from, n = 0; i < c.out.results.size(); ++i, ++n) {
        GeneratedResult& r = c.out.results[i];
        if (n % std::size_t(heatSize) == 0)
            reading = c.random.chance(0.85) ? windText(std::clamp(int(std::lround(c.random.normal(8, 16))), -40, 60))
                                            : "NWI";
        // Special rows keep the wind that newResult gave them.
        if (r.special == special::None) r.wind = reading;
    }
}

// Cumulative times at each lap of about 400 m, the last one the finish time.
void addSplits(Context& c, GeneratedResult& r, double metres) {
    // There are always at least two laps: 1500 m gives lround(3.75) = 4 laps, three intermediate
    // splits and the finish; 800 m gives 2.
    const int laps = std::max(2, int(std::lround(metres / 400.0)));
    std::vector<double> pace(static_cast<std::size_t>(laps));
    double total = 0;
    // Lap weights are floored at 0.5 so that no lap takes a negative or near-zero share.
    for (double& p : pace) total += p = std::max(0.5, c.random.normal(1.0, 0.04));
    double elapsed = 0;
    for (int i = 0; i + 1 < laps; ++i) {
        elapsed += pace[std::size_t(i)];
        // Each split is the score times the elapsed share of the weights. The last element is the
        // score itself, so the final split equals the mark exactly.
        const auto at = static_cast<Mark>(std::lround(r.score * elapsed / total));
        r.splits.push_back(c.meet.handTimed ? roundUpToTenth(at) : at);
    }
    r.splits.push_back(r.score);
}

void runIndividualEvent(Context& c, const GeneratedMeetEvent& e, const std::vector<const GeneratedAthlete*>& field) {
    const double metres = raceMetres(e.event, e.distance, e.unit);
    // Prelims are held only at championships, for sprint and hurdle races up to 400 m.
    const bool rounds = c.meet.championship && metres > 0 && metres <= 400 &&
                        (e.family() == Family::Sprint || e.family() == Family::Hurdles);
    std::vector<const GeneratedAthlete*> finalists = field;
    if (rounds) {
        const std::size_t from = c.out.results.size();
        for (const GeneratedAthlete* a : field) c.out.results.push_back(individualResult(c, e, *a, "P"));
        placeRows(c, from);
        if (takesWindReading(e)) windReadings(c, from);
        finalists.clear();
        for (std::size_t i = from; i < c.out.results.size(); ++i) {
            const GeneratedResult& r = c.out.results[i];
            // field[i - from] works because the prelim loop appended one row per field athlete in
            // order. Only counted rows placed eighth or better go through to the final.
            if (counts(r) && r.place <= 8) finalists.push_back(field[i - from]);
        }
    }
    const std::size_t from = c.out.results.size();
    for (const GeneratedAthlete* a : finalists) {
        GeneratedResult r = individualResult(c, e, *a, "F");
        if (r.special == special::None && metres >= 800 && c.random.chance(0.3)) addSplits(c, r, metres);
        c.out.results.push_back(std::move(r));
    }
    // With no finalists this returns before placing; windReadings would otherwise call at() past
    // the end.
    if (c.out.results.size() == from) return;
    placeRows(c, from);
    if (takesWindReading(e)) windReadings(c, from);
}

void runCombinedEvent(Context& c, const GeneratedMeetEvent& e, const std::vector<const GeneratedAthlete*>& field) {
    // totals keeps indexes rather than pointers, because push_back may move the rows.
    std::vector<std::size_t> totals;
    for (const GeneratedAthlete* a : field) {
        totals.push_back(c.out.results.size());
        GeneratedResult total = individualResult(c, e, *a, "F");
        // The total row points at itself; each sub-event row below points at that total's key.
        total.multiResult = total.key;
        c.out.results.push_back(std::move(total));
        for (std::size_t sub : e.subEvents) {
            GeneratedResult r = individualResult(c, c.events[sub], *a, "F");
            r.multiResult = c.out.results[totals.back()].key;
            // Sub-event winds are drawn per row, with their own spread clamped to -3.0 to +5.0.
            if (takesWindReading(c.events[sub]) && r.special == special::None && c.meet.setting == MeetSetting::Outdoor)
                r.wind = windText(std::clamp(int(std::lround(c.random.normal(10, 15))), -30, 50));
            c.out.results.push_back(std::move(r));
        }
    }
    if (totals.empty()) return;
    // Places of the totals only; the sub-events are scored by their points in the total.
    std::vector<GeneratedResult*> ordered;
    for (std::size_t i : totals)
        if (counts(c.out.results[i])) ordered.push_back(&c.out.results[i]);
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->sortKey < b->sortKey; });
    // Places here have no ties: equal keys get consecutive places in stable order.
    for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i]->place = int(i) + 1;
}

bool fitsRelay(const GeneratedAthlete& a, bool shortLegs) {
    const auto trains = [&](Family f) { return a.trains[std::size_t(f)]; };
    // Sprinters fit any relay; for legs of 220 m or less hurdlers also fit, and for longer legs
    // middle-distance runners do.
    return trains(Family::Sprint) || (shortLegs ? trains(Family::Hurdles) : trains(Family::Middle));
}

double relayAbility(const GeneratedAthlete& a, bool shortLegs) {
    return std::max(abilityFor(a, Family::Sprint), abilityFor(a, shortLegs ? Family::Hurdles : Family::Middle));
}

void runRelayEvent(Context& c, const GeneratedMeetEvent& e, const std::vector<const GeneratedAthlete*>& attending) {
    // Integer division: a distance that does not divide evenly by the leg count loses the
    // remainder in legDistance.
    const int legDistance = e.distance / e.legs;
    const double legMetres = raceMetres(e.event, e.distance, e.unit) / e.legs;
    const bool shortLegs = legMetres <= 220;
    // A runner with a flying start gains this much on his open time (seconds).
    const double flyingStart = legMetres <= 110 ? 0.8 : shortLegs ? 0.5 : 0.3;
    const std::size_t from = c.out.results.size();
    std::set<std::size_t> teams;
    // A std::set visits teams in ascending index order, so the draws run in a fixed order for a
    // given generator state.
    for (const GeneratedAthlete* a : attending) teams.insert(a->team);
    for (std::size_t team : teams) {
        std::vector<const GeneratedAthlete*> squad;
        for (const GeneratedAthlete* a : attending)
            if (a->team == team && a->sex == e.sex && ageFits(e.loHi, a->ageOn(c.meet.start)) && fitsRelay(*a, shortLegs))
                squad.push_back(a);
        // Runners are sorted best first, so squad A takes the strongest legs and squad B the next.
        std::stable_sort(squad.begin(), squad.end(), [&](auto* a, auto* b) {
            return relayAbility(*a, shortLegs) > relayAbility(*b, shortLegs);
        });
        const std::size_t legs = std::size_t(e.legs);
        // A second squad needs at least twice the leg count plus a coin flip; a team short of one
        // full squad enters none.
        const std::size_t squads = squad.size() >= 2 * legs && c.random.chance(0.5) ? 2 : squad.size() >= legs ? 1 : 0;
        for (std::size_t s = 0; s < squads; ++s) {
            GeneratedRelay relay{c.keys.relay++, c.teams[team].key, &e, std::string(1, char('A' + s)), {}};
            for (std::size_t i = 0; i < legs; ++i) relay.runners.push_back(squad[s * legs + i]->key);
            GeneratedResult r = newResult(c, e, relay.key, relay.team, "F");
            r.ir = "R";
            // The index is taken before the relay's push_back below, so it is that relay's
            // position in out.relays.
            r.relay = c.out.relays.size();
            const double roll = c.random.unit();
            r.special = roll < 0.02 ? special::Disqualified : roll < 0.03 ? special::Scratched : special::None;
            std::vector<Mark> changeOvers;
            if (r.special == special::None) {
                Mark elapsed = 0;
                for (std::size_t i = 0; i < legs; ++i) {
                    const GeneratedAthlete& runner = *squad[s * legs + i];
                    const double open = performance(averagePerformance(shortLegs ? 1 : 2, legDistance, e.unit, e.sex),
                                                    MarkKind::Time, relayAbility(runner, shortLegs),
                                                    runner.ageOn(c.meet.start), c.random.normal(0, 1));
                    // Every leg after the first subtracts the flying-start gain. Change-overs are
                    // rounded up to tenths when the meet is hand-timed.
                    elapsed += timeMark(open - (i > 0 ? flyingStart : 0.0), false);
                    changeOvers.push_back(c.meet.handTimed ? roundUpToTenth(elapsed) : elapsed);
                }
                setMark(c, r, changeOvers.back());
            }
            // Leg rows are saved for 60% of finishing relays; those always keep their change-overs
            // as splits, and others keep them with a 30% chance.
            const bool legsSaved = r.special == special::None && c.random.chance(0.6);
            if (r.special == special::None && (legsSaved || c.random.chance(0.3))) r.splits = changeOvers;
            c.out.relays.push_back(std::move(relay));
            c.out.results.push_back(std::move(r));
            if (!legsSaved) continue;
            // The reference is taken after the push_back and nothing more is added to relays in
            // this loop, so it stays valid.
            const GeneratedRelay& saved = c.out.relays.back();
            for (std::size_t i = 0; i < legs; ++i) {
                GeneratedResult leg = newResult(c, e, saved.runners[i], saved.team, "F");
                leg.ir = "N";
                leg.distance = legDistance;
                leg.wind.clear();
                // A leg's mark is the gap between change-overs: 1100 then 2250 gives the second
                // leg 1150. Its sortKey is that mark, without ResultSortKey.
                leg.score = changeOvers[i] - (i > 0 ? changeOvers[i - 1] : 0);
                leg.sortKey = leg.score;
                leg.timing = c.meet.handTimed ? "H" : "A";
                c.out.results.push_back(std::move(leg));
            }
        }
    }
    // Only relay rows ("R") that count are placed, without ties; leg rows ("N") get no place.
    std::vector<GeneratedResult*> ordered;
    for (std::size_t i = from; i < c.out.results.size(); ++i)
        if (c.out.results[i].ir == "R" && counts(c.out.results[i])) ordered.push_back(&c.out.results[i]);
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->sortKey < b->sortKey; });
    for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i]->place = int(i) + 1;
}

bool isIndividual(const GeneratedMeetEvent& e) {
    // A sub-event of a combined event is excluded here, since runCombinedEvent already writes its
    // rows.
    return e.ir == "I" && e.multiEvent == 0 && e.family() != Family::Multi;
}

}  // namespace

MeetResults runMeet(Random& random, const GeneratedMeet& meet, const std::vector<GeneratedMeetEvent>& events,
                    std::vector<const GeneratedAthlete*> pool, const std::vector<GeneratedTeam>& teams,
                    std::int64_t quota, NextKeys& keys) {
    Context c{random, meet, events, teams, keys, {}};
    // Shuffling decides which athletes come before the quota cuts the list off.
    random.shuffle(pool);
    std::vector<std::vector<const GeneratedAthlete*>> entrants(events.size());
    std::vector<const GeneratedAthlete*> attending;
    double expected = 0;
    for (const GeneratedAthlete* a : pool) {
        // The quota is checked only before each athlete, so the last one entered can push the
        // total past it.
        if (expected >= double(quota)) break;
        const int age = a->ageOn(meet.start);
        std::vector<std::size_t> choices;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const GeneratedMeetEvent& e = events[i];
            if (e.sex != a->sex || !ageFits(e.loHi, age)) continue;
            if (!a->trains[std::size_t(e.family())] || e.ir != "I" || e.multiEvent != 0) continue;
            // A combined event needs age 15 or more and a 70% chance; JV events turn away anyone
            // over 15.
            if (e.family() == Family::Multi ? age < 15 || !random.chance(0.7) : e.evSpec == "JV" && age > 15) continue;
            choices.push_back(i);
        }
        random.shuffle(choices);
        std::set<std::tuple<int, int, std::string>> entered;  // one race of each distance
        const int wanted = random.between(1, 4);
        for (std::size_t i : choices) {
            const GeneratedMeetEvent& e = events[i];
            // At most `wanted` events are entered, and never two with the same event, distance and
            // unit.
            if (int(entered.size()) == wanted || !entered.insert({e.event, e.distance, e.unit}).second) continue;
            entrants[i].push_back(a);
            // A combined entry counts as its total row plus one row per sub-event.
            expected += e.family() == Family::Multi ? 1.0 + double(e.subEvents.size()) : 1.0;
        }
        // Relays draw only from athletes entered in at least one other event.
        if (!entered.empty()) attending.push_back(a);
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        const GeneratedMeetEvent& e = events[i];
        // Result keys follow the order of events, and each event runs after all entries are known.
        if (e.relay()) runRelayEvent(c, e, attending);
        else if (e.family() == Family::Multi && e.multiEvent == 0) runCombinedEvent(c, e, entrants[i]);
        else if (isIndividual(e) && !entrants[i].empty()) runIndividualEvent(c, e, entrants[i]);
    }
    return std::move(c.out);
}

}  // namespace sk::bench
