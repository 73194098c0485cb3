#include "core/domain/converted_mark.h"

namespace sk {

std::string otherSystemMarkText(Mark mark, std::string_view unit, std::string_view timing, int event, int distance,
                                const HandTimingAdjustments& adjustments) {
    if (mark == 0) return {};
    switch (markKind(event, distance)) {
    case MarkKind::Points: return {};
    case MarkKind::Time:
        return timing == "H" ? FormatConvertedTime(mark, distance, event, adjustments) : std::string();
    case MarkKind::Measure: break;
    }
    const std::int32_t key = ConvertFieldMark(mark, unit, event);
    if (isEnglishUnit(unit)) return FormatMetricMark(key / 10);  // minus millimetres to centimetres
    const Mark hundredthsOfInch = key / 10 / 25 * 25;                // to the quarter inch
    return FormatEnglishMark(hundredthsOfInch, false);
}

}  // namespace sk
