#pragma once
// Text from outside the program (interchange and event files) stored into a Text field: trimmed of
// blanks and cut to the number of characters the field holds, so that a long value is shortened
// rather than refused.

#include <string>
#include <string_view>

namespace sk::schema {

std::string fittedText(std::string_view table, std::string_view field, std::string_view text);

}  // namespace sk::schema
