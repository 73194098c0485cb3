#pragma once
// What a report asks of the report engine: which template to run and which of its named formulas
// to put into the outer group ("GH1"), the inner group ("GH2") and the record sort.

#include <string>

namespace sk::reports {

// The paper a report is laid out for. A4 when the printer's paper is A4, Letter otherwise.
enum class Paper { Letter, A4 };

struct ReportRequest {
    std::string templateName{};  // as the system names it ("TFCodes.RPT"), found case-insensitively
    std::string group1{};        // formula name set into "GH1" ("{@alphaname}"); empty: the template's own
    std::string group2{};        // formula name set into "GH2"; empty: the template's own
    std::string recordSort{};    // formula name of the record sort; empty: the template's own
    Paper paper = Paper::Letter;
};

}  // namespace sk::reports
