#include "render/report_fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

namespace sk::render {

namespace {

constexpr double kMeasureDpi = 1200;

const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(kMeasureDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}  // namespace

QFont reportFont(const reports::FontStyle& style, double deviceDpi) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // A spacing of its own keeps the shaper from joining letters into ligatures ("fi"), so that
    // the text copied or searched in a PDF is the text printed. Given as a share of each letter's
    // width (here a twentieth of a percent more), it measures the same on every device.
    font.setLetterSpacing(QFont::PercentageSpacing, 100.05);
    // The painter's scale already turns points into device pixels.
    font.setPointSizeF(style.size * 72.0 / deviceDpi);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

struct QtTextMetrics::Cache {
    std::map<std::tuple<double, bool, bool>, std::unique_ptr<QFontMetricsF>> metrics;
};

QtTextMetrics::QtTextMetrics() : cache_(std::make_unique<Cache>()) {}
QtTextMetrics::~QtTextMetrics() = default;

double QtTextMetrics::width(std::string_view text, const reports::FontStyle& font) const {
    auto& metrics = cache_->metrics[{font.size, font.bold, font.italic}];
    // Measured unscaled on a device of high resolution, then brought back to points.
    if (!metrics) metrics = std::make_unique<QFontMetricsF>(reportFont(font, 72.0), &measuringDevice());
    return metrics->horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) * 72.0 /
           kMeasureDpi;
}

void ensureApplication(QCoreApplication* (*make)(int& argc, char** argv)) {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "stridekeeper";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: destroyed among the static objects at exit, it would outlive
    // parts of Qt it needs.
    make(argc, argv);
}

void ensureGuiApplication() {
    ensureApplication([](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });
}

}  // namespace sk::render
