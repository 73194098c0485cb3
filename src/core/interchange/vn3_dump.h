#pragma once
// A readable listing of an interchange file: one text per line, the line's type followed by the
// fields that line carried as the readers understood them ("name=value", tab-separated). A field
// carried in parts over several lines shows its value as joined so far.

#include <string>
#include <vector>

namespace sk {

std::vector<std::string> VN3Dump(const std::vector<std::string>& lines);

}  // namespace sk
