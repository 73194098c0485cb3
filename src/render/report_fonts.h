#pragma once
// The fonts reports are painted and measured with. Text sizes are in points of the paper; the
// painter draws in points too (scaled to the device), so the same layout serves a PDF, a printer
// and the preview at any zoom.

#include <QFont>

#include <memory>

#include "core/reports/text_metrics.h"

class QCoreApplication;

namespace sk::render {

// The font of `style` for a painter scaled from points to the pixels of a device of `deviceDpi`.
QFont reportFont(const reports::FontStyle& style, double deviceDpi);

// Widths as the painted fonts have them.
class QtTextMetrics final : public reports::TextMetrics {
public:
    QtTextMetrics();
    ~QtTextMetrics() override;
    double width(std::string_view text, const reports::FontStyle& font) const override;

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// Makes sure a QGuiApplication exists (the command line has none): one is created on the
// offscreen platform unless another platform is set.
void ensureGuiApplication();
// The same with the application object `make` builds (a QApplication where widgets are painted).
void ensureApplication(QCoreApplication* (*make)(int& argc, char** argv));

}  // namespace sk::render
