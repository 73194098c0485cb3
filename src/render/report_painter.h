#pragma once
// Painting laid-out report pages with QPainter: onto a PDF file, a preview image or any device
// (the desktop program's printer).

#include <QImage>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/reports/report_document.h"

class QPainter;

namespace sk::render {

// Paints one page; the painter's unit must be the point (1/72 inch) of the paper.
void paintPage(QPainter& painter, const reports::Page& page);

// Writes the document as a PDF file of its paper size. Returns the message to show when the
// file could not be written; the file is then left as it was.
std::optional<std::string> writePdf(const reports::ReportDocument& document, const std::filesystem::path& file);

// Paints every page on a painter begun on a device of `deviceDpi` with its origin at the paper's
// top left corner, calling `nextPage` between pages.
void paintDocument(QPainter& painter, const reports::ReportDocument& document, double deviceDpi,
                   const std::function<void()>& nextPage);

// Page `index` as an image of `pixelsPerPoint` pixels per point, on white paper.
QImage pageImage(const reports::ReportDocument& document, int index, double pixelsPerPoint);

}  // namespace sk::render
