#include "core/domain/event_number.h"

#include <cctype>

#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/i18n/local_string.h"
#include "core/util/trim.h"

namespace sk {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits followed by at most one letter. The number saturates above 999999 so that any long
// run of digits still reads as out of range.
std::optional<EventNumber> splitNumber(std::string_view text) {
    std::size_t digits = 0;
    long value = 0;
    while (digits < text.size() && isDigit(text[digits])) {
        value = std::min(value * 10 + (text[digits] - '0'), 999999L);
        ++digits;
    }
    if (digits == 0 || text.size() - digits > 1) return std::nullopt;
    EventNumber result{static_cast<int>(value), {}};
    if (digits < text.size()) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
        if (letter < 'A' || letter > 'Z') return std::nullopt;
        result.letter = std::string(1, letter);
    }
    return result;
}

}  // namespace

std::optional<EventNumber> ParseEventNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        showMessage(GetLocalString(8550, "Event number required !"));
        return std::nullopt;
    }
    auto number = splitNumber(text);
    if (!number) {
        showMessage(GetLocalString(8551, "Invalid event number !") + "\r\n" +
                    GetLocalString(8552, "3 digits and one alpha character permitted."));
        return std::nullopt;
    }
    if (number->number < 1 || number->number > 999) {
        showMessage(GetLocalString(8553, "Event number range is 1 to 999 !"));
        return std::nullopt;
    }
    return number;
}

std::optional<EventNumber> ParseSessionNumber(std::string_view text, int maximum) {
    text = trimmed(text);
    if (text.empty()) return EventNumber{};
    auto number = splitNumber(text);
    if (!number) {
        showMessage(GetLocalString(8554, "Invalid Session number !") + "\r\n" +
                    GetLocalString(8552, "3 digits and one alpha character permitted."));
        return std::nullopt;
    }
    if (number->number < 1 || number->number > maximum) {
        if (maximum < 999)
            showMessage(GetLocalString(8556, "Session number range is 1 to 255 !"));
        else
            showMessage(GetLocalString(8555, "Session number range is 1 to 999 !"));
        return std::nullopt;
    }
    return number;
}

std::optional<long> ParseEventDistance(std::string_view text, int eventCode) {
    text = trimmed(text);
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view tenths = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        for (char c : part)
            if (!isDigit(c)) return false;
        return true;
    };
    const bool pointAllowed = point == std::string_view::npos || (eventCode == event::kMileRun && whole.size() + tenths.size() > 0);
    if (!pointAllowed || !allDigits(whole) || !allDigits(tenths) || tenths.size() > 1 || whole.size() > 6) {
        showMessage(GetLocalString(8557, "Invalid distance !"));
        return std::nullopt;
    }
    long value = 0;
    for (char c : whole) value = value * 10 + (c - '0');
    if (eventCode != event::kMileRun) return value;
    return value * 10 + (tenths.empty() ? 0 : tenths[0] - '0');
}

}  // namespace sk
