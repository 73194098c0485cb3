// The kind of a mark, the hand-timing adjustment and the comparison keys.

#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "core/domain/event_codes.h"
#include "core/domain/marks.h"

namespace sk {

namespace {

std::int32_t checkedKey(std::int64_t key) {
    if (key > std::numeric_limits<std::int32_t>::max() || key < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("Overflow");
    return static_cast<std::int32_t>(key);
}

// num / den rounded to a whole number, halves to even (num >= 0, den > 0).
std::int64_t roundHalfEven(std::int64_t num, std::int64_t den) {
    std::int64_t quotient = num / den;
    const std::int64_t twiceRest = 2 * (num % den);
    if (twiceRest > den || (twiceRest == den && quotient % 2 != 0)) ++quotient;
    return quotient;
}

}  // namespace

std::string_view normalUnit(std::string_view unit) {
    const auto first = unit.find_first_not_of(" \t");
    if (first == std::string_view::npos) return "M";
    const auto rest = unit.substr(first);
    const bool alone = rest.find_first_not_of(" \t", 1) == std::string_view::npos;
    return (rest[0] == 'E' || rest[0] == 'e') && alone ? "E" : "M";
}

MarkKind markKind(int event, int distance) {
    if (distance > 0) return MarkKind::Time;
    return eventFacts(event).eventClass == EventClass::Points ? MarkKind::Points : MarkKind::Measure;
}

std::int32_t storeTimeAdjustment(int distance, int event, const HandTimingAdjustments& adjustments) {
    if (event == event::kMileRun) return adjustments.FATOver400;
    if (distance < 300) return adjustments.FATUnder200;
    if (distance <= 400) return adjustments.FATOver200;
    return adjustments.FATOver400;
}

std::optional<std::int32_t> recalculationAdjustment(int distance, int event,
                                                    const HandTimingAdjustments& adjustments) {
    if (distance <= 0) return std::nullopt;
    if (event == event::kMileRun) return adjustments.FATOver400;
    if (distance < 200) return adjustments.FATUnder200;
    if (distance <= 400) return adjustments.FATOver200;
    return adjustments.FATOver400;
}

std::int32_t ConvertFieldMark(Mark mark, std::string_view fromUnit, int event) {
    const std::int64_t a = std::llabs(static_cast<std::int64_t>(mark));
    // English to metric: a/100 in * 25.4 mm = a*254/1000 mm. Metric to English:
    // (a + k) cm / 2.54 * 1000 = (10a + 10k) * 10000 / 254 thousandths of an inch.
    const std::int64_t allowance = eventFacts(event).metricAllowanceTenths;
    const std::int64_t key = isEnglishUnit(fromUnit) ? roundHalfEven(a * 254, 1000)
                                                     : roundHalfEven((10 * a + allowance) * 10000, 254);
    return checkedKey(-key);
}

std::int32_t MarkSortKey(Mark mark, std::string_view unit, std::string_view targetUnit, int event) {
    if (normalUnit(unit) == normalUnit(targetUnit)) return checkedKey(static_cast<std::int64_t>(mark) * 10);
    return ConvertFieldMark(mark, unit, event);
}

std::int32_t ResultSortKey(Mark score, std::string_view timing, std::string_view unit, int event, int distance,
                           const HandTimingAdjustments& adjustments) {
    switch (markKind(event, distance)) {
    case MarkKind::Time:
        if (timing != "H") return score;
        return checkedKey(static_cast<std::int64_t>(score) + storeTimeAdjustment(distance, event, adjustments));
    case MarkKind::Measure: return MarkSortKey(score, unit, "M", event);
    case MarkKind::Points: break;
    }
    return checkedKey(-std::llabs(static_cast<std::int64_t>(score)));
}

}  // namespace sk
