#pragma once
// Whole numbers as people read them.

#include <string>

namespace sk {

// The number with a comma between each group of three digits: 1234567 -> "1,234,567".
std::string withThousands(long long value);

}  // namespace sk
