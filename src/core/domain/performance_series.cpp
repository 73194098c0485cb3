/*
 * Builds an athlete's progression in one event for plotting: each mark with its sort key, plotted
 * value, season and best flags, plus goal and standard lines to draw against it. athleteEvents and
 * athletesWithMarks list the events and athletes that have valid individual marks.
 * LoadPerformanceSeries reads the results in meet start order and turns each mark into text, a
 * ResultSortKey and a plotted value. It then hands the list to markBests, which relies on that
 * order. A lower key is better throughout, and plottedValue flips the sign of measures and points.
 */
#include "core/domain/performance_series.h"

#include <charconv>
#include <map>

#include "core/app/options.h"
#include "core/db/database.h"
#include "core/domain/age.h"
#include "core/domain/age_up.h"
#include "core/domain/event_codes.h"
#include "core/domain/ranking.h"
#include "core/domain/standard_lookup.h"
#include "core/i18n/local_string.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk {
namespace {

using namespace std::chrono;

// The highest legal following wind, in tenths of a metre per second.
constexpr int kLegalWindTenths = 20;

// Last name first, with the comma only when there is a first name: "Smith, Ann" or just "Smith".
std::string personName(const std::string& last, const std::string& first) {
    return first.empty() ? last : last + ", " + first;
}

// Field events are stored with distance 0 (athleteEvents always calls their unit metric), so only
// races are filtered by unit.
bool isRace(const EventIdentity& identity) { return identity.distance != 0; }

// A stored wind reading ("+2.1", "-0.3") above the legal limit; "NWI" and blanks are not.
bool isWindAided(std::string_view wind) {
    // "+2.1" becomes "2.1", so whole is 2 and tenth is 1, giving 21 > 20: wind aided. "2.0" gives
    // 20, which is legal.
    wind = trimmed(wind);
    if (!wind.empty() && wind.front() == '+') wind.remove_prefix(1);
    const auto point = wind.find('.');
    int whole = 0, tenth = 0;
    const auto wholePart = wind.substr(0, point);
    // A reading that starts with '-' is a head wind and never aided. Text such as "NWI" fails
    // from_chars on the next line.
    if (wholePart.empty() || wholePart.front() == '-') return false;
    if (std::from_chars(wholePart.data(), wholePart.data() + wholePart.size(), whole).ec != std::errc{}) return false;
    // Only the first digit after the point is read, so "2.05" counts as 20.
    if (point != std::string_view::npos && point + 1 < wind.size()) tenth = wind[point + 1] - '0';
    return whole * 10 + tenth > kLegalWindTenths;
}

// The text of a stored mark: a hand time ends in "h" in place of its last digit, as it was typed.
std::string markText(Mark mark, int event, std::int32_t distance, std::string_view unit, std::string_view timing) {
    std::string text = FormatMark(mark, event, unit);
    // Only time events with timing "H" are changed; marks from measures and points keep their
    // formatted text.
    if (markKind(event, distance) == MarkKind::Time && timing == "H" && !text.empty()) text.back() = 'h';
    return text;
}

// Only the date part of a stored date-time is kept. Text that does not parse gives nothing, and
// LoadPerformanceSeries drops such rows.
std::optional<Date> dateOf(std::string_view text) {
    const auto read = parseIsoDateTime(text);
    return read ? std::optional<Date>(read->date) : std::nullopt;
}

// Marks the running personal best and the season bests over performances in date order.
void markBests(std::vector<Performance>& performances) {
    // In the first pass each season's best is the smallest key among counting performances. The
    // second pass walks in date order and flags bests as they are reached.
    std::optional<std::int32_t> best;
    std::optional<double> bestValue;
    std::map<Season, std::int32_t> seasonBest;
    for (const auto& p : performances)
        if (p.counts) {
            auto [place, added] = seasonBest.try_emplace(p.season, p.key);
            if (!added && p.key < place->second) place->second = p.key;
        }
    std::map<Season, bool> seasonMarked;
    for (auto& p : performances) {
        if (p.counts) {
            // The first counting performance is always a new personal best. For keys 1250, 1230,
            // 1230 in one season, the first two are new bests, the third ties, and only the second
            // carries the season-best flag.
            p.newPersonalBest = !best || p.key < *best;
            p.tiesPersonalBest = best && p.key == *best;
            if (p.newPersonalBest) {
                best = p.key;
                bestValue = p.value;
            }
            // Only the first performance to reach the season's minimum is flagged; later equal
            // marks are not.
            if (p.key == seasonBest[p.season] && !seasonMarked[p.season]) p.seasonBest = seasonMarked[p.season] = true;
        }
        // This is set on every row, wind-aided ones and relay legs included, so each row carries
        // the best so far. It stays empty until the first counting mark.
        p.personalBest = bestValue;
    }
}

std::vector<TargetLine> loadGoals(Database& db, std::int64_t athlete, const EventIdentity& identity, MarkKind kind) {
    // Goals are rows with I_R 'G' in meets of type 'G', for the same event and distance, without
    // regard to the note. Sorting OUT_DOOR descending puts "O" rows before "I" rows.
    auto st = db.query("SELECT R.SCORE, COALESCE(R.MARK_YD, ''), COALESCE(R.TIMING, ''), COALESCE(M.OUT_DOOR, '') "
                       "FROM RESULT R JOIN MEET M ON M.MEET = R.MEET "
                       "WHERE R.ATHLETE = ? AND R.I_R = 'G' AND M.MTYPE = 'G' AND R.EVENT = ? AND R.DISTANCE = ? "
                       "AND COALESCE(R.NT, 0) = 0 AND COALESCE(R.SCORE, 0) <> 0 ORDER BY M.OUT_DOOR DESC, R.RESULT",
                       athlete, identity.event, identity.distance);
    std::vector<TargetLine> goals;
    while (st.step()) {
        const auto mark = static_cast<Mark>(st.int64(0));
        const std::string unit(normalUnit(st.text(1)));
        // A race goal in another unit is skipped rather than converted.
        if (isRace(identity) && unit != normalUnit(identity.unit)) continue;
        const std::string timing = st.text(2);
        const bool indoor = sameName(st.text(3), "I");
        const auto key = ResultSortKey(mark, timing, unit, identity.event, identity.distance, options().handTiming());
        goals.push_back({indoor ? GetLocalString(15200, "Goal (indoors)") : GetLocalString(15201, "Goal (outdoors)"),
                         markText(mark, identity.event, identity.distance, unit, timing), plottedValue(key, kind)});
    }
    return goals;
}

std::vector<TargetLine> loadStandards(Database& db, const EventIdentity& identity, MarkKind kind,
                                      const std::string& sex, std::optional<Date> birth,
                                      const std::string& standardFile) {
    // An empty file name opens the default standards.
    const StandardSet set = standardFile.empty() ? OpenStandards(db) : OpenStandards(db, standardFile);
    StandardQuery query{.unit = std::string(normalUnit(identity.unit)), .sex = sex, .distance = identity.distance,
                        .event = identity.event, .evSpec = identity.note};
    // The age is taken at the age-up date for today, so standards that depend on age follow the
    // athlete's current age group. Without a birth date no age is set.
    if (birth) query.age = GetAge(birth, DefaultAgeUpDate(options().ageUp(), today()));
    std::vector<TargetLine> lines;
    for (const auto& [file, row] : StandardsFor(set, query)) {
        // Standards carry no timing, so their text never gets the hand-time "h".
        const auto key = ResultSortKey(row.score, "", row.english, identity.event, identity.distance, options().handTiming());
        lines.push_back({file, markText(row.score, identity.event, identity.distance, row.english, ""),
                         plottedValue(key, kind)});
    }
    return lines;
}

}  // namespace

std::string EventIdentity::name() const {
    // The parts are joined with single spaces. An event without distance text starts with its
    // name, and the note is added only when present.
    std::string text = FormatEventDistance(distance, event, unit);
    text += (text.empty() ? "" : " ") + eventName(event);
    if (!note.empty()) text += " " + note;
    return text;
}

std::vector<EventIdentity> athleteEvents(Database& db, std::int64_t athlete) {
    // Only individual rows with a score and no NT count. Notes are grouped without case, and MIN
    // keeps one spelling for each group.
    auto st = db.query("SELECT EVENT, DISTANCE, CASE WHEN DISTANCE = 0 THEN 'M' WHEN " + englishUnitSql("MARK_YD") +
                           " THEN 'E' ELSE 'M' END AS unit, MIN(COALESCE(EV_SPEC, '')) FROM RESULT "
                           "WHERE ATHLETE = ? AND I_R = 'I' AND COALESCE(NT, 0) = 0 AND COALESCE(SCORE, 0) <> 0 "
                           "GROUP BY EVENT, DISTANCE, unit, upper(COALESCE(EV_SPEC, '')) "
                           "ORDER BY EVENT, DISTANCE, unit, upper(COALESCE(EV_SPEC, ''))",
                       athlete);
    std::vector<EventIdentity> events;
    while (st.step())
        events.push_back({st.integer(0), static_cast<std::int32_t>(st.int64(1)), st.text(2), st.text(3)});
    return events;
}

std::vector<NamedAthlete> athletesWithMarks(Database& db, const std::optional<EventIdentity>& identity) {
    // One search of the results' index per athlete, not a pass over every result.
    const std::string marked = "SELECT A.Athlete, COALESCE(A.Last, ''), COALESCE(A.First, '') FROM ATHLETE A "
                               "WHERE EXISTS (SELECT 1 FROM RESULT R WHERE R.ATHLETE = A.Athlete AND R.I_R = 'I' "
                               "AND COALESCE(R.NT, 0) = 0 AND COALESCE(R.SCORE, 0) <> 0";
    const std::string order = ") ORDER BY A.Last, A.First, A.Athlete";
    // Field events (distance 0) skip the unit test. For races the English-unit flag of the result
    // must equal that of the chosen unit.
    auto st = identity ? db.query(marked + " AND R.DISTANCE = ? AND R.EVENT = ? AND COALESCE(R.EV_SPEC, '') = ? "
                                           "COLLATE NOCASE AND (R.DISTANCE = 0 OR " + englishUnitSql("R.MARK_YD") +
                                      " = ?)" + order,
                                  identity->distance, identity->event, identity->note, isEnglishUnit(identity->unit))
                       : db.query(marked + order);
    std::vector<NamedAthlete> athletes;
    while (st.step()) athletes.push_back({st.int64(0), personName(st.text(1), st.text(2))});
    return athletes;
}

Season seasonOf(Date date, bool indoor, std::optional<Date> seasonStart) {
    int year = static_cast<int>(date.year());
    // If the date falls before the season start's month and day, it belongs to the season of the
    // year before. With a start on the first of September, a March mark counts in the previous
    // year's season. Without a start, seasons are calendar years.
    if (seasonStart && month_day{date.month(), date.day()} < month_day{seasonStart->month(), seasonStart->day()})
        --year;
    return {year, indoor};
}

std::string seasonName(const Season& season) {
    return (season.indoor ? GetLocalString(15202, "Indoor ") : GetLocalString(15203, "Outdoor ")) +
           std::to_string(season.year);
}

std::optional<Date> optionsSeasonStart() {
    // The season start is the system age-up date only when ageupToCurrent is set.
    return options().ageupToCurrent ? options().sysAgeUp : std::nullopt;
}

double plottedValue(std::int32_t key, MarkKind kind) {
    switch (kind) {
    // A time key of 1234 plots as 12.34. A measure key of -6450 plots as 6.45, and a points key of
    // -820 as 8.2, so measures and points plot as positive numbers.
    case MarkKind::Time: return key / 100.0;
    case MarkKind::Measure: return -key / 1000.0;
    case MarkKind::Points: return -key / 100.0;
    }
    return 0;
}

std::optional<PerformanceSeries> LoadPerformanceSeries(Database& db, std::int64_t athlete,
                                                        const EventIdentity& identity, const SeriesChoices& choices) {
    auto who = db.query("SELECT COALESCE(Last, ''), COALESCE(First, ''), COALESCE(Sex, ''), Birth FROM ATHLETE "
                        "WHERE Athlete = ?",
                        athlete);
    // An unknown athlete gives no series at all, not an empty one.
    if (!who.step()) return std::nullopt;
    PerformanceSeries series{.athlete = athlete,
                             .athleteName = personName(who.text(0), who.text(1)),
                             .identity = identity,
                             .kind = markKind(identity.event, identity.distance)};
    const std::string sex = who.text(2);
    const auto birth = dateOf(who.text(3));

    // Relay legs are offered only for dash and run events. They are stored with I_R 'N' and are
    // matched on distance alone.
    const bool legs = choices.relayLegs && (identity.event == event::kDash || identity.event == event::kRun);
    // Goal meets are left out here; their rows feed only loadGoals. The order by meet start is
    // what markBests needs.
    auto st = db.query("SELECT R.RESULT, R.MEET, COALESCE(M.MNAME, ''), M.START, COALESCE(M.OUT_DOOR, ''), R.SCORE, "
                       "COALESCE(R.MARK_YD, ''), COALESCE(R.TIMING, ''), COALESCE(R.WIND, ''), R.I_R, "
                       "COALESCE(R.EV_SPEC, '') FROM RESULT R JOIN MEET M ON M.MEET = R.MEET "
                       "WHERE R.ATHLETE = ? AND R.DISTANCE = ? AND COALESCE(R.NT, 0) = 0 AND COALESCE(R.SCORE, 0) <> 0 "
                       "AND COALESCE(M.MTYPE, '') <> 'G' "
                       "AND ((R.I_R = 'I' AND R.EVENT = ?) OR (? AND R.I_R = 'N')) "
                       "ORDER BY M.START, R.RESULT",
                       athlete, identity.distance, identity.event, legs);
    const auto seasonStart = optionsSeasonStart();
    const auto adjustments = options().handTiming();
    while (st.step()) {
        const bool relayLeg = st.text(9) == "N";
        const std::string unit(normalUnit(st.text(6)));
        const auto date = dateOf(st.text(3));
        if (!date || (isRace(identity) && unit != normalUnit(identity.unit))) continue;
        // A relay leg is not matched on the note; an individual result must carry the same note,
        // compared without case.
        if (!relayLeg && !sameName(st.text(10), identity.note)) continue;
        Performance p{.result = st.int64(0), .meet = st.int64(1), .meetName = st.text(2), .date = *date,
                      .mark = static_cast<Mark>(st.int64(5)), .unit = unit, .timing = st.text(7), .wind = st.text(8)};
        // Imports may store a field mark positive: the sign follows the event.
        if (series.kind != MarkKind::Time && p.mark > 0) p.mark = -p.mark;
        p.text = markText(p.mark, identity.event, identity.distance, unit, p.timing);
        p.key = ResultSortKey(p.mark, p.timing, unit, identity.event, identity.distance, adjustments);
        p.value = plottedValue(p.key, series.kind);
        p.season = seasonOf(*date, sameName(st.text(4), "I"), seasonStart);
        p.windAided = isWindAided(p.wind);
        p.relayLeg = relayLeg;
        // Wind-aided marks and relay legs are plotted but never count as personal or season bests.
        p.counts = !p.windAided && !relayLeg;
        series.performances.push_back(std::move(p));
    }
    markBests(series.performances);
    series.goals = loadGoals(db, athlete, identity, series.kind);
    // Goals are always loaded; standards only when the choices ask for them.
    if (choices.standards) series.standards = loadStandards(db, identity, series.kind, sex, birth, choices.standardFile);
    return series;
}

}  // namespace sk
