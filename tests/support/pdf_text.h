#pragma once
// The text of a PDF as poppler's pdftotext reads it back (layout kept), for tests of printed
// reports.

#include <filesystem>
#include <string>

namespace sk::test {

std::string pdfText(const std::filesystem::path& pdf);

}  // namespace sk::test
