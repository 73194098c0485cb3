#pragma once
// The report window: a laid-out report previewed page by page, with zoom, page navigation,
// printing and saving as PDF, HTML or CSV.

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

#include "core/reports/report_document.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace sk::gui {

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    // Lays the report out again for another paper (a printer loaded with A4); may be empty.
    using Recompose = std::function<std::optional<reports::ReportDocument>(reports::Paper)>;

    enum class Format { Pdf, Html, Csv };

    explicit ReportWindow(reports::ReportDocument document, Recompose recompose = {}, QWidget* parent = nullptr);

    const reports::ReportDocument& document() const { return document_; }
    int page() const { return page_; }
    double zoom() const { return zoom_; }

    void showPage(int index);
    // 1.0 shows the paper at its real size on a screen of 96 dots per inch.
    void setZoom(double zoom);
    // Writes the report to `file`; a file that cannot be written shows its message. True on success.
    bool saveAs(Format format, const std::filesystem::path& file);

    // The page as the preview shows it.
    const QLabel* pageView() const { return view_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void print();
    void chooseFileAndSave(Format format);
    void refresh();

    reports::ReportDocument document_;
    Recompose recompose_;
    int page_ = 0;
    double zoom_ = 1.0;
    QLabel* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
};

// Opens a report window in the work area.
ReportWindow* openReportWindow(reports::ReportDocument document, ReportWindow::Recompose recompose = {});

}  // namespace sk::gui
