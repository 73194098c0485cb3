#pragma once
// Comma-separated lines as the reference and list files write them: fields separated by commas,
// a field may be enclosed in double quotes (then it may hold commas, and "" stands for one quote).

#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Splits one line into its fields. Spaces around an unquoted field are kept out; a line ending
// (\r or \n) at the end is ignored.
std::vector<std::string> splitCsvLine(std::string_view line);

// One line of fields separated by commas and ended by CR LF (RFC 4180): a field holding a comma,
// a double quote or a line break is enclosed in double quotes, its quotes doubled.
std::string csvLine(const std::vector<std::string>& fields);

}  // namespace sk
