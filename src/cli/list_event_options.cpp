#include "cli/list_event_options.h"

#include <charconv>
#include <utility>

#include "core/app/ui.h"
#include "core/domain/record_entry.h"
#include "core/i18n/local_string.h"

namespace sk::cli {

void addListEventOptions(CLI::App& command, ListEventArgs& args) {
    command.add_option("--event", args.event, "Event code, 1 to 32")->required()->check(CLI::Range(1, 32));
    command.add_option("--distance", args.distance, "Distance (metres or yards; the Mile Run in miles, \"1.5\")");
    command.add_option("--unit", args.unit, "M metric (default) or E English")->check(CLI::IsMember({"M", "E"}));
    command.add_option("--sex", args.sex, "M or F")->required()->check(CLI::IsMember({"M", "F"}));
    command.add_option("--bracket", args.bracket, "Division number (BRACKET)")->check(CLI::Range(0, 99));
    command.add_option("--division", args.division, "Division code");
    command.add_option("--note", args.note, "Event note");
    command.add_option("MARKTEXT", args.mark, "The mark as typed")->required();
}

std::optional<std::pair<int, int>> ageRange(const std::string& text) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    int low = 0, high = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (std::from_chars(begin, begin + dash, low).ptr != begin + dash ||
        std::from_chars(begin + dash + 1, end, high).ptr != end || low < 0 || high > 99)
        return std::nullopt;
    return std::pair{low, high};
}

std::optional<ListEventMark> readEventMark(const ListEventArgs& args) {
    ListEventMark result;
    if (!args.distance.empty()) {
        const auto distance = parseRecordDistance(args.distance, args.event);
        if (!distance) {
            if (args.distance.find('.') == std::string::npos) showMessage(GetLocalString(13630, "Not a distance: ") + args.distance);
            return std::nullopt;
        }
        result.distance = *distance;
    }
    const auto mark = ParseMark(args.mark, args.event, result.distance, args.unit);
    if (!mark) return std::nullopt;
    result.mark = *mark;
    return result;
}

}  // namespace sk::cli
