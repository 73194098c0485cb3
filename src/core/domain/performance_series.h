#pragma once
// An athlete's performances in one event over time, as the performance graph draws them: every
// result in date order with the running personal best and the best of each season, the goals set
// for the event and the standards that serve it.
//
// Which results: the athlete's own results (kind "I") of the event, distance and note (races also
// in their unit; field marks of both units are one event, as ranking has them), in meets other
// than the goal meets, by the meet's start date. Special results and results without a mark are
// left out. Relay legs (kind "N") of the same distance and unit join when asked, for flat races.
//
// Plotted numbers: seconds for times, metres for measurements whatever their unit, points for
// points events. Each is read from the result's comparison key, so a hand time is plotted at its
// automatic equivalent (the adjustment ranking adds) and never looks better than an automatic time
// that beat it; its text stays as typed ("12.4h").
//
// Bests count only what a statistician would: results without an illegal wind (above +2.0 m/s)
// and not relay legs (flying starts). Those are still plotted, marked as such. A mark that equals
// the personal best is a tie, not a new best; the season's best is the first mark that reached it.
//
// Seasons: indoor or outdoor by the meet, and a year. The year is the calendar year, or, when the
// options count ages on a system age-up date, the year that starts on that date's day and month
// (an age-up date of 1 September puts 15 March 2027 in the 2026 season).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"
#include "core/domain/marks.h"

namespace sk {

class Database;

// The event a series follows: what groups results in ranking.
struct EventIdentity {
    int event = 0;
    std::int32_t distance = 0;
    std::string unit = "M";  // counts for races only
    std::string note{};      // EV_SPEC, without regard to case

    // "100m Dash", "Long Jump", "400m Hurdles Indoor".
    std::string name() const;
    friend bool operator==(const EventIdentity&, const EventIdentity&) = default;
};

// The events an athlete has marks in (own results), by event code, distance, unit and note.
std::vector<EventIdentity> athleteEvents(Database& db, std::int64_t athlete);

// The athletes with marks (own results), or with marks in one event, by name: the choices of
// the athlete to draw and of the athlete to compare.
struct NamedAthlete {
    std::int64_t key = 0;
    std::string name{};  // "Last, First"
    friend bool operator==(const NamedAthlete&, const NamedAthlete&) = default;
};
std::vector<NamedAthlete> athletesWithMarks(Database& db, const std::optional<EventIdentity>& identity = std::nullopt);

struct Season {
    int year = 0;
    bool indoor = false;
    friend auto operator<=>(const Season&, const Season&) = default;
};
Season seasonOf(Date date, bool indoor, std::optional<Date> seasonStart);
// "Outdoor 2026", "Indoor 2027".
std::string seasonName(const Season& season);
// The start of the season year the options set: the system age-up date when ages count on it.
std::optional<Date> optionsSeasonStart();

// A mark as a number to draw: seconds, metres or points, from its comparison key.
double plottedValue(std::int32_t key, MarkKind kind);

struct Performance {
    std::int64_t result = 0;
    std::int64_t meet = 0;
    std::string meetName{};
    Date date{};
    Mark mark = 0;
    std::string unit{}, timing{}, wind{};
    std::string text{};      // the mark as printed ("12.4h", "5.25m", "17-02.00")
    std::int32_t key = 0;    // the comparison key: lower is better
    double value = 0;        // plotted
    Season season{};
    bool windAided = false;
    bool relayLeg = false;
    bool counts = true;      // takes part in the bests (not wind aided, not a relay leg)
    // The plotted personal best after this performance (none before the first that counts).
    std::optional<double> personalBest{};
    bool newPersonalBest = false;   // improved on every earlier mark (the first that counts included)
    bool tiesPersonalBest = false;  // equalled the best so far
    bool seasonBest = false;        // the first mark to reach its season's best
};

// A goal or a standard: a level drawn across the graph.
struct TargetLine {
    std::string label{};  // "Goal (outdoors)", or the standard file's name
    std::string text{};   // the mark as printed
    double value = 0;
};

struct PerformanceSeries {
    std::int64_t athlete = 0;
    std::string athleteName{};  // "Last, First"
    EventIdentity identity{};
    MarkKind kind = MarkKind::Time;
    std::vector<Performance> performances{};
    std::vector<TargetLine> goals{};
    std::vector<TargetLine> standards{};

    // Times: a smaller number is better, so the graph turns its axis over.
    bool smallerIsBetter() const { return kind == MarkKind::Time; }
};

struct SeriesChoices {
    bool relayLegs = false;
    bool standards = true;  // the standards of a file, or none
    // The standard file whose standards are drawn ("MULT" for the multiple standards); empty
    // takes the session's current file.
    std::string standardFile{};
};

// The athlete's series; nothing when there is no such athlete. Reads the options' hand-timing
// adjustments and season start.
std::optional<PerformanceSeries> LoadPerformanceSeries(Database& db, std::int64_t athlete,
                                                        const EventIdentity& identity,
                                                        const SeriesChoices& choices = {});

}  // namespace sk
