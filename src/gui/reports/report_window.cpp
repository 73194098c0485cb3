#include "gui/reports/report_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_output.h"
#include "gui/reports/print_report.h"
#include "gui/text.h"
#include "gui/window_host.h"
#include "render/report_painter.h"

namespace sk::gui {

namespace {

constexpr double kScreenPixelsPerPoint = 96.0 / 72.0;
constexpr double kMinZoom = 0.25, kMaxZoom = 4.0, kZoomStep = 1.25;

QPushButton* button(QWidget* parent, QHBoxLayout* row, const std::string& text) {
    auto* b = new QPushButton(qt(text), parent);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

}  // namespace

ReportWindow::ReportWindow(reports::ReportDocument document, Recompose recompose, QWidget* parent)
    : QWidget(parent), document_(std::move(document)), recompose_(std::move(recompose)) {
    setWindowTitle(qt(document_.title));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);

    previous_ = button(this, bar, GetLocalString(12320, "Previous Page"));
    pageLabel_ = new QLabel(this);
    bar->addWidget(pageLabel_);
    next_ = button(this, bar, GetLocalString(12321, "Next Page"));
    auto* zoomOut = button(this, bar, GetLocalString(12322, "Zoom Out"));
    auto* zoomIn = button(this, bar, GetLocalString(12323, "Zoom In"));
    bar->addStretch();
    auto* print = button(this, bar, GetLocalString(12324, "Print..."));
    auto* pdf = button(this, bar, GetLocalString(12325, "Save as PDF..."));
    auto* html = button(this, bar, GetLocalString(12326, "Save as HTML..."));
    auto* csv = button(this, bar, GetLocalString(12327, "Save as CSV..."));

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new QLabel;
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);

    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom_ / kZoomStep); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom_ * kZoomStep); });
    connect(print, &QPushButton::clicked, this, &ReportWindow::print);
    auto* printKey = new QShortcut(QKeySequence::Print, this);
    connect(printKey, &QShortcut::activated, this, &ReportWindow::print);
    connect(pdf, &QPushButton::clicked, this, [this] { chooseFileAndSave(Format::Pdf); });
    connect(html, &QPushButton::clicked, this, [this] { chooseFileAndSave(Format::Html); });
    connect(csv, &QPushButton::clicked, this, [this] { chooseFileAndSave(Format::Csv); });

    resize(900, 700);
    refresh();
}

void ReportWindow::showPage(int index) {
    page_ = std::clamp(index, 0, std::max(0, static_cast<int>(document_.pages.size()) - 1));
    refresh();
}

void ReportWindow::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

void ReportWindow::refresh() {
    const int pages = static_cast<int>(document_.pages.size());
    pageLabel_->setText(qt(GetLocalString(12304, "Page ") + std::to_string(page_ + 1) + GetLocalString(12305, " of ") +
                           std::to_string(pages)));
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pages);
    view_->setPixmap(QPixmap::fromImage(render::pageImage(document_, page_, zoom_ * kScreenPixelsPerPoint)));
    view_->adjustSize();
}

bool ReportWindow::saveAs(Format format, const std::filesystem::path& file) {
    std::optional<std::string> error;
    switch (format) {
    case Format::Pdf: error = render::writePdf(document_, file); break;
    case Format::Html: error = reports::writeHtml(document_, file); break;
    case Format::Csv: error = reports::writeCsv(document_, file); break;
    }
    if (error) showMessage(*error);
    return !error;
}

void ReportWindow::chooseFileAndSave(Format format) {
    const char* filter = format == Format::Pdf ? "PDF (*.pdf)" : format == Format::Html ? "HTML (*.html *.htm)" : "CSV (*.csv)";
    const char* suffix = format == Format::Pdf ? ".pdf" : format == Format::Html ? ".html" : ".csv";
    const QString file = QFileDialog::getSaveFileName(this, windowTitle(), qt(document_.title + suffix), QString::fromLatin1(filter));
    if (!file.isEmpty()) saveAs(format, toPath(file));
}

void ReportWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The report is laid out again when the printer's paper is not the one it was laid out for.
    const reports::Paper paper = printerPaper(printer);
    if (paper != document_.paper && recompose_) {
        if (auto again = recompose_(paper)) {
            document_ = std::move(*again);
            showPage(page_);
        }
    }
    if (!printReport(document_, printer)) showMessage(GetLocalString(12328, "The report could not be printed."));
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_PageDown)
        showPage(page_ + 1);
    else if (event->key() == Qt::Key_PageUp)
        showPage(page_ - 1);
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

ReportWindow* openReportWindow(reports::ReportDocument document, ReportWindow::Recompose recompose) {
    auto* window = new ReportWindow(std::move(document), std::move(recompose));
    showWindow(window);
    return window;
}

}  // namespace sk::gui
