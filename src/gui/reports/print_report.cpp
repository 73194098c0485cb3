#include "gui/reports/print_report.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "gui/text.h"
#include "render/report_painter.h"

namespace sk::gui {

reports::Paper printerPaper(const QPrinter& printer) {
    const QPageSize size = printer.pageLayout().pageSize();
    return size.id() == QPageSize::A4 || size.name().contains(QStringLiteral("A4"), Qt::CaseInsensitive)
               ? reports::Paper::A4
               : reports::Paper::Letter;
}

bool printReport(const reports::ReportDocument& document, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setDocName(qt(document.title));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    render::paintDocument(painter, document, printer.resolution(), [&] { printer.newPage(); });
    return painter.end();
}

}  // namespace sk::gui
