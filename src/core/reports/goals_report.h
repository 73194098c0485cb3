#pragma once
// The goals report: each chosen athlete's goals (RMEETI rows of the goal results) with the
// athlete's best mark in the event beside them (CONVERTED), template "TFGoals.rpt".

#include <cstdint>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/reports/report_run.h"

namespace sk {
struct Options;
}

namespace sk::reports {

// "No Goals to Report." and nothing when none of the athletes has a goal.
std::optional<RunChoice> PrintGoalReport(Database& teamDb, Database& reportDb, const std::vector<std::int64_t>& athletes,
                                         const Options& options, Date today);

}  // namespace sk::reports
