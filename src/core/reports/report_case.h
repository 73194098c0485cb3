#pragma once
// The letter case of everything written into a scratch table, from the report options.

#include <string>
#include <string_view>

namespace sk {
struct Options;
}

namespace sk::reports {

struct ReportCase {
    bool upper = false;   // print reports in upper case (RptUCase)
    bool proper = false;  // names and texts in proper case, when not in upper case

    // The case the options ask for. No stored option asks for proper case; a report may.
    static ReportCase fromOptions(const Options& options);

    // Upper-cased when the upper-case option is set, else unchanged.
    std::string RptUCase(std::string_view text) const;
    // Proper-cased when the upper-case option is off and the proper-case option is on, else as
    // RptUCase gives it.
    std::string apply(std::string_view text) const;
    // The flag handed to templates in the parameter row's SortBy where a report has no sort
    // choice: "Y      " when reports print in upper case, "N      " otherwise.
    std::string sortByFlag() const;
};

}  // namespace sk::reports
