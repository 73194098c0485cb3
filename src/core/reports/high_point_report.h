#pragma once
// The high-point report: the team's athletes ranked by the points they earned over a period, from
// the points stored with their results or from points the coach gives places 1 to 10, with relay
// points shared among the runners. One RMEETI row per athlete; template "TFHighPoint.rpt".

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/db/database.h"
#include "core/reports/report_run.h"
#include "core/reports/result_selection.h"

namespace sk {
struct Options;
}

namespace sk::reports {

// OPTIONS.Place1 to Place10 and PointsByPlace: the points for places and the basis last chosen.
struct PlacePoints {
    std::array<int, 10> points{};
    bool byPlace = false;
};

// Reads the place table; "Could not restore Points for Places: " and the reason, and nothing, when
// it cannot be read.
std::optional<PlacePoints> GetStoredPoints(Database& teamDb);
// Writes it back; "Could not save Points for Places: " and the reason, and false, on failure.
bool SaveStoredPoints(Database& teamDb, const PlacePoints& points);

// The number of scoring places: the entries before the first 0.
int GetLastPlace(const std::array<int, 10>& points);

enum class RelayPoints {
    None,
    Quarter,  // each runner gets a quarter of the relay's points
    Full,     // each runner gets the relay's full points
};

struct HighPointChoice {
    ResultSelection selection{};  // athlete filters, division, event, period and meet type
    std::optional<int> lowAge{}, highAge{};  // ages on the options' age-up date
    PlacePoints places{};        // byPlace: points from places, else the stored points
    RelayPoints relay = RelayPoints::None;
    int topN = 0;                // 0 lists everybody
};

// Fills RMEETI (with its FAST index on ATHLETE), keeps the top N with ties on the last place and
// writes the parameter row. "No data for this report." and nothing when nobody scored.
std::optional<RunChoice> PrepareHighPointReport(Database& teamDb, Database& reportDb, const HighPointChoice& choice,
                                                const Options& options, Date today);

// Keeps the first `topN` rows of RMEETI by points, and every row tied with the last of them.
void DeleteExtraRecords(Database& reportDb, int topN);

}  // namespace sk::reports
