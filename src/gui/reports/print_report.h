#pragma once
// Printing a laid-out report on the printer a print dialog chose.

#include "core/reports/report_document.h"

class QPrinter;

namespace sk::gui {

// The paper of a printer: A4 when its paper is A4, Letter otherwise.
reports::Paper printerPaper(const QPrinter& printer);

// Prints every page; false when printing could not start.
bool printReport(const reports::ReportDocument& document, QPrinter& printer);

}  // namespace sk::gui
