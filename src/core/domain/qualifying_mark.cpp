#include "core/domain/qualifying_mark.h"

#include <string>

#include "core/app/ui.h"
#include "core/i18n/local_string.h"

namespace sk {

std::optional<Mark> ParseQualifyingMark(std::string_view text, int event, long distance, std::string_view unit) {
    if (unit != "M" && unit != "E") {
        showMessage(GetLocalString(8610, "Please select a measurement first."));
        return std::nullopt;
    }
    if (text.find_first_not_of(" \t") == std::string_view::npos) return Mark{0};
    const auto parsed = ParseMark(text, event, static_cast<int>(distance), unit);
    if (!parsed) return std::nullopt;
    if (parsed->special != special::None || parsed->mark == 0) {
        showMessage(GetLocalString(8611, "Invalid Mark"));
        return std::nullopt;
    }
    if (parsed->unit != unit) {
        showMessage(unit == "M" ? GetLocalString(8612, "You can not enter an English Qualifying Mark for a Metric event.")
                                : GetLocalString(8613, "You can not enter a Metric Qualifying Mark for an English event."));
        return std::nullopt;
    }
    return parsed->mark;
}

}  // namespace sk
