#pragma once
// An athlete's name as reports print it, by the report name options.

#include <initializer_list>
#include <string>
#include <string_view>

namespace sk {
struct Options;
}

namespace sk::reports {

// The parts that are not empty, with `separator` between them.
std::string joinNonEmpty(std::initializer_list<std::string_view> parts, std::string_view separator);

// An athlete's name as the report name options write it (last name first, first initial and last
// name, first name and last initial, or first name first; middle initial; preferred name in place
// of the first name).
std::string ReportName(const std::string& last, const std::string& first, const std::string& initial,
                       const std::string& preferred, const Options& options);

}  // namespace sk::reports
