#pragma once
// The template, titles, date line and flag string of a top marks selection.

#include <string>

#include "core/reports/top_marks_selection.h"

namespace sk::reports {

struct TopMarksTitles {
    std::string templateName;  // "TFITTEvent.rpt", ...
    std::string title;         // "Individual Top Marks Report", ...
    std::string shortTitle;    // "Individual Top Marks", ...
    std::string dateLine;      // "Marks since: ..." "Times until: ..." and the wind choice
};

// `meetName` is the chosen meet's name (one meet), else empty.
TopMarksTitles GetTTReportTitles(const TopMarksSelection& s, const std::string& meetName);

// The ten characters handed to the template as SortBy, from "NSL999W   ":
//   1 "Y" reports in upper case; 2 "T" headers; 3 "C" including relay legs, "M" relay legs only,
//   for a names-only list the age split's letter ("N", "A", "B", "D"); 4-6 the top-N count as
//   three digits unless it is 0 or 999; 7 "S" split times; 8 "P" points, "C" a cross country meet
//   (its name begins with "CC" or "XC"); 9 "B" split by brackets or divisions.
std::string topMarksFlags(const TopMarksSelection& s, bool upperCase, const std::string& meetName);

}  // namespace sk::reports
