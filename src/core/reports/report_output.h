#pragma once
// A laid-out report as HTML (a printable page with real headings and tables) and as CSV (a
// header row naming the scratch table's columns, then each printed row with those columns'
// values, in print order; comma-separated, UTF-8, fields quoted where needed).

#include <filesystem>
#include <optional>
#include <string>

#include "core/reports/report_document.h"

namespace sk::reports {

std::string htmlText(const ReportDocument& document);
std::string csvText(const ReportDocument& document);

// Each returns the message to show when the file could not be written; the file is then left
// as it was.
std::optional<std::string> writeHtml(const ReportDocument& document, const std::filesystem::path& file);
std::optional<std::string> writeCsv(const ReportDocument& document, const std::filesystem::path& file);

}  // namespace sk::reports
