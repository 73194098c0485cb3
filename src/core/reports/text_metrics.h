#pragma once
// Text widths for the layout. The renderer measures with the fonts it paints with; core alone
// (HTML and CSV output, tests) uses an estimate from the font size.

#include <string>
#include <string_view>

#include "core/reports/report_document.h"

namespace sk::reports {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The width in points of `text` printed in `font`.
    virtual double width(std::string_view text, const FontStyle& font) const = 0;
};

// Every character taken as wide as an average letter of a sans-serif face.
class EstimatedMetrics final : public TextMetrics {
public:
    double width(std::string_view text, const FontStyle& font) const override;
};

// `text` cut so that it fits `width` points, ending in an ellipsis when it had to be cut.
std::string elide(const std::string& text, const FontStyle& font, double width, const TextMetrics& metrics);

}  // namespace sk::reports
