/*
 * Estimates text widths from the font size, and cuts text to fit a width with a trailing ellipsis
 * by searching by halves over character counts.
 */
#include "core/reports/text_metrics.h"

#include "core/util/utf8.h"

namespace sk::reports {

double EstimatedMetrics::width(std::string_view text, const FontStyle& font) const {
    // Each character counts as 0.54 of the size, or 0.58 in bold; ten characters at 10 points come
    // to 54 points.
    return static_cast<double>(utf8Length(text)) * font.size * (font.bold ? 0.58 : 0.54);
}

std::string elide(const std::string& text, const FontStyle& font, double width, const TextMetrics& metrics) {
    if (metrics.width(text, font) <= width) return text;
    static constexpr std::string_view kEllipsis = "\u2026";
    // The longest prefix that fits with the ellipsis, by halving the range of lengths.
    std::size_t low = 0, high = utf8Length(text);
    while (low < high) {
        // The midpoint rounds up so that low = mid always makes progress; when high = low + 1,
        // rounding down would loop forever.
        const std::size_t mid = (low + high + 1) / 2;
        std::string candidate{utf8Prefix(text, mid)};
        candidate += kEllipsis;
        if (metrics.width(candidate, font) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    // When not even one character fits beside the ellipsis, the result is empty rather than a lone
    // ellipsis.
    if (low == 0) return {};
    std::string fitted{utf8Prefix(text, low)};
    return fitted + std::string(kEllipsis);
}

}  // namespace sk::reports
