#include "gui/recording/score_from_marks.h"

#include <string>

#include "core/app/ui.h"
#include "core/i18n/local_string.h"

namespace sk::gui {

std::optional<int> scoreFromMarks(const ScoringRun& score) {
    const std::string title = GetLocalString(14511, "Score from Marks");
    const Answer answer = ui().ask(
        GetLocalString(14512, "Points typed for sub-events are kept. Compute them again from the marks as well?"),
        title, Buttons::YesNoCancel, Icon::Question);
    if (answer == Answer::Cancel) return std::nullopt;
    const auto scores = score(answer == Answer::Yes);
    if (!scores) return std::nullopt;
    showMessage(scoringSummary(*scores), title, Icon::Information);
    return static_cast<int>(scores->size());
}

}  // namespace sk::gui
