#pragma once
// "Score from Marks", wherever it is offered (a combined event's row of the results grid, the meet's
// result events): asks whether points typed for sub-events are computed again as well, scores, and
// tells how many results were scored and which sub-events no table covers.

#include <functional>
#include <optional>
#include <vector>

#include "core/domain/score_combined.h"

namespace sk::gui {

using ScoringRun = std::function<std::optional<std::vector<CombinedScore>>(bool recompute)>;

// The number of results scored; nothing when the person cancelled or scoring was refused.
std::optional<int> scoreFromMarks(const ScoringRun& score);

}  // namespace sk::gui
