#include "core/reports/report_name.h"

#include "core/app/options.h"

namespace sk::reports {

std::string joinNonEmpty(std::initializer_list<std::string_view> parts, std::string_view separator) {
    std::string out;
    for (auto part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

std::string ReportName(const std::string& last, const std::string& first, const std::string& initial,
                       const std::string& preferred, const Options& options) {
    const std::string& given = options.rptShowPref && !preferred.empty() ? preferred : first;
    const std::string middle = options.rptShowMI ? initial : std::string{};
    if (options.rptLastFirst) return joinNonEmpty({last, joinNonEmpty({given, middle}, " ")}, ", ");
    if (options.rptFILast) return joinNonEmpty({given.empty() ? "" : given.substr(0, 1) + ".", last}, " ");
    if (options.rptFirstLI) return joinNonEmpty({given, last.empty() ? "" : last.substr(0, 1) + "."}, " ");
    return joinNonEmpty({given, middle, last}, " ");
}

}  // namespace sk::reports
