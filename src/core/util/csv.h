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

}  // namespace sk
