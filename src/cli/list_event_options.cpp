/*
 * Adds the event options shared by the records and standards commands and reads their text into
 * numbers. readEventMark reads the distance, then the mark measured at that distance, then the
 * optional age range. Each reader returns nothing after the refusal has been shown, so callers
 * only need to stop.
 */
#include "cli/list_event_options.h"

#include <charconv>
#include <tuple>
#include <utility>

#include "core/app/ui.h"
#include "core/domain/record_entry.h"
#include "core/i18n/local_string.h"

namespace sk::cli {

// Only --event, --sex and MARKTEXT are required. --unit defaults to M, and --bracket must be 0 to
// 99.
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

// Splits at the first dash and reads both halves as whole ages from 0 to 99. Example: "12-14"
// gives (12, 14). "12" has no dash, and "12-" has an empty second half, so both are refused.
std::optional<std::pair<int, int>> readAgeRange(const std::string& text) {
    // The whole of `part` as an age.
    const auto age = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars must use the whole part, so "1x" fails. It accepts a sign, so "-3" is read as
        // -3 and then refused by the range test.
        return error == std::errc{} && end == part.data() + part.size() && value >= 0 && value <= 99;
    };
    const auto dash = text.find('-');
    int low = 0, high = 0;
    if (dash == std::string::npos || !age(std::string_view(text).substr(0, dash), low) ||
        !age(std::string_view(text).substr(dash + 1), high)) {
        showMessage(GetLocalString(13631, "Not an age range (LO-HI): ") + text);
        return std::nullopt;
    }
    return std::pair{low, high};
}

// The distance is read before the mark because ParseMark needs it. With no --distance it stays 0,
// and with no ages the struct's 0 to 99 stays.
std::optional<ListEventMark> readEventMark(const ListEventArgs& args) {
    ListEventMark result;
    if (!args.distance.empty()) {
        const auto distance = parseRecordDistance(args.distance, args.event);
        if (!distance) {
            // A refused distance that contains a decimal point returns without a message from this
            // function.
            if (args.distance.find('.') == std::string::npos) showMessage(GetLocalString(13630, "Not a distance: ") + args.distance);
            return std::nullopt;
        }
        result.distance = *distance;
    }
    const auto mark = ParseMark(args.mark, args.event, result.distance, args.unit);
    if (!mark) return std::nullopt;
    result.mark = *mark;
    if (!args.ages.empty()) {
        const auto range = readAgeRange(args.ages);
        if (!range) return std::nullopt;
        std::tie(result.loAge, result.hiAge) = *range;
    }
    return result;
}

}  // namespace sk::cli
