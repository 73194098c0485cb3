#include "core/reports/report_case.h"

#include "core/app/options.h"
#include "core/util/text_case.h"

namespace sk::reports {

ReportCase ReportCase::fromOptions(const Options& options) { return {options.rptUcase, false}; }

std::string ReportCase::RptUCase(std::string_view text) const {
    return upper ? upperCasedUtf8(text) : std::string(text);
}

std::string ReportCase::apply(std::string_view text) const {
    return !upper && proper ? properCasedUtf8(text) : RptUCase(text);
}

std::string ReportCase::sortByFlag() const { return upper ? "Y      " : "N      "; }

}  // namespace sk::reports
