#include "render/report_painter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

#include "core/reports/output_file.h"
#include "render/report_fonts.h"

namespace sk::render {

namespace {

constexpr int kPdfDpi = 720;

Qt::Alignment alignment(reports::Align align) {
    switch (align) {
    case reports::Align::Center: return Qt::AlignHCenter;
    case reports::Align::Right: return Qt::AlignRight;
    case reports::Align::Left: break;
    }
    return Qt::AlignLeft;
}

QString qt(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void paintPage(QPainter& painter, const reports::Page& page) {
    const double dpi = painter.device()->logicalDpiY();
    reports::FontStyle current{-1, false, false};
    for (const auto& text : page.texts) {
        if (!(text.font == current)) {
            painter.setFont(reportFont(text.font, dpi));
            current = text.font;
        }
        painter.drawText(QRectF(text.x, text.y, text.width, text.height),
                         static_cast<int>(alignment(text.align) | Qt::AlignVCenter | Qt::TextSingleLine), qt(text.text));
    }
    QPen pen(Qt::black);
    for (const auto& line : page.lines) {
        pen.setWidthF(line.thickness);
        painter.setPen(pen);
        painter.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
    }
    painter.setBrush(Qt::NoBrush);
    for (const auto& box : page.boxes) {
        pen.setWidthF(box.thickness);
        painter.setPen(pen);
        painter.drawRect(QRectF(box.x, box.y, box.width, box.height));
    }
}

std::optional<std::string> writePdf(const reports::ReportDocument& document, const std::filesystem::path& file) {
    ensureGuiApplication();
    return reports::replaceFile(file, [&](const std::filesystem::path& temporary) {
        QPdfWriter writer(QString::fromStdString(temporary.string()));
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(document.size.width, document.size.height), QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(qt(document.title));
        writer.setCreator(QStringLiteral("StrideKeeper"));
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        paintDocument(painter, document, kPdfDpi, [&] { writer.newPage(); });
        return painter.end();
    });
}

void paintDocument(QPainter& painter, const reports::ReportDocument& document, double deviceDpi,
                   const std::function<void()>& nextPage) {
    painter.scale(deviceDpi / 72.0, deviceDpi / 72.0);
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) nextPage();
        paintPage(painter, document.pages[i]);
    }
}

QImage pageImage(const reports::ReportDocument& document, int index, double pixelsPerPoint) {
    QImage image(static_cast<int>(std::ceil(document.size.width * pixelsPerPoint)),
                 static_cast<int>(std::ceil(document.size.height * pixelsPerPoint)), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(pixelsPerPoint * 72.0 / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    if (index < 0 || index >= static_cast<int>(document.pages.size())) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    paintPage(painter, document.pages[static_cast<std::size_t>(index)]);
    return image;
}

}  // namespace sk::render
