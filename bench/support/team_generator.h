#pragma once
// A generator of large Team databases for benchmarks and tests: teams, athletes with careers over
// several seasons, indoor, outdoor and cross-country meets with their events, and results with
// the spread a club sees (times, metric and English field marks, combined-event points, hand
// times, wind readings, disqualifications and scratches, prelims and finals, relays with their
// legs, splits). The same plan and seed always give the same rows.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace sk::bench {

struct TeamDbPlan {
    std::uint64_t seed = 1;
    std::int64_t results = 10'000;  // RESULT rows, exactly
    int seasons = 3;
    int lastSeason = 2024;          // the year of the newest season
    int teams = 2;
    int athletes = 0;               // 0: enough for about 14 results per athlete and season
    // Ranks as a full re-rank leaves them; without, every RANK is 0.
    bool ranked = true;

    static TeamDbPlan small(std::uint64_t seed = 1);  // 10,000 results: tests
    static TeamDbPlan large(std::uint64_t seed = 1);  // 1,000,000 results: measurements

    int athleteCount() const;
};

struct TeamDbCounts {
    std::int64_t teams = 0, athletes = 0, meets = 0, meetEvents = 0, relays = 0, results = 0, splits = 0;
};

// Called now and then with the results written so far.
using GeneratorProgress = std::function<void(std::int64_t written, std::int64_t total)>;

// Creates the Team database `file` (which must not exist) the way the program creates one, fills
// it and closes it. Needs a program home (STRIDEKEEPER_HOME). Throws on failure.
TeamDbCounts generateTeamDatabase(const std::filesystem::path& file, const TeamDbPlan& plan,
                                  const GeneratorProgress& progress = {});

}  // namespace sk::bench
