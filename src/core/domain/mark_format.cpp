// Display texts of marks and special results.

#include <cstdlib>

#include "core/domain/event_codes.h"
#include "core/domain/mark_text.h"
#include "core/domain/marks.h"
#include "core/i18n/local_string.h"
#include "core/util/text.h"

namespace sk {


namespace {

std::int64_t magnitude(Mark mark) { return std::llabs(static_cast<std::int64_t>(mark)); }

// Hundredths as a number with two decimals and no digit before the point below one: "5.25", ".95".
std::string twoDecimals(std::int64_t hundredths) {
    const std::int64_t whole = hundredths / 100;
    return (whole > 0 ? std::to_string(whole) : std::string()) + '.' + zeroPadded(hundredths % 100, 2);
}

}  // namespace

std::string FormatTime(std::int64_t t, bool pad) {
    if (t < 0) return twoDecimals(-t);
    const std::int64_t hours = t / 360000;
    if (hours > 0) t %= 360000;
    const std::int64_t minutes = t / 6000;
    const std::int64_t seconds = (t % 6000) / 100;

    std::string text;
    if (hours >= 1) text += std::to_string(hours) + ':';
    if (hours >= 1 || minutes > 0) text += zeroPadded(minutes, 2) + ':';
    // Seconds take two digits from ten seconds on, and always after an hour ("1:00:05.00").
    text += (hours >= 1 || t >= 1001 ? zeroPadded(seconds, 2) : std::to_string(seconds)) + '.';
    text += zeroPadded(t % 100, 2);
    if (text.front() == '0') text.erase(0, 1);
    if (pad) text = rightAligned(std::move(text), 10);
    return text;
}

std::string FormatMetricMark(Mark mark) { return twoDecimals(magnitude(mark)) + 'm'; }

std::string FormatPoints(Mark mark) {
    const std::int64_t a = magnitude(mark);
    std::string text = std::to_string(a / 100);
    if (const std::int64_t fraction = a % 100; fraction != 0) {
        text += '.' + zeroPadded(fraction, 2);
        if (text.back() == '0') text.pop_back();
    }
    return text;
}

std::string FormatEnglishMarkShort(Mark mark) {
    const std::int64_t inches = magnitude(mark) / 100;
    return std::to_string(inches / 12) + '-' + zeroPadded(inches % 12, 2);
}

std::string FormatEnglishMark(Mark mark, bool plain) {
    if (plain) return FormatPoints(mark);
    const std::int64_t quarters = magnitude(mark) % 100 / 25 * 25;
    return FormatEnglishMarkShort(mark) + '.' + zeroPadded(quarters, 2);
}

std::string FormatHandTenths(Mark mark) {
    std::string text = FormatTime(roundUpToTenth(mark), false);
    text.back() = 'V';
    return text;
}

std::string FormatConvertedTime(Mark mark, int distance, int event, const HandTimingAdjustments& adjustments) {
    return FormatTime(static_cast<std::int64_t>(mark) + storeTimeAdjustment(distance, event, adjustments), false);
}

std::string FormatSpecialMark(int code, int event, int distance) {
    switch (code) {
    case special::Disqualified: return "DQ";
    case special::Foul:
        if (distance >= 1) return "FS";
        if (eventFacts(event).vertical) return GetLocalString(8009, "FAIL");
        return GetLocalString(8010, "FOUL");
    case special::Scratched: return "SCR";
    case special::NoMark: return std::string(eventFacts(event).noMarkCode);
    case special::DidNotFinish: return "DNF";
    default: return {};
    }
}

std::string FormatMark(Mark mark, int event, std::string_view unit) {
    if (mark > 0) return FormatTime(mark, false);
    if (mark < 0) {
        if (markKind(event, 0) == MarkKind::Points) return FormatPoints(mark);
        return isEnglishUnit(unit) ? FormatEnglishMark(mark, false) : FormatMetricMark(mark);
    }
    // No mark: unlike the special result, relays and the Super Weight show nothing.
    return std::string(eventFacts(event).noMark);
}

}  // namespace sk
