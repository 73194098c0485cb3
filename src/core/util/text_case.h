#pragma once
// Letter case of UTF-8 text beyond ASCII (accented letters of names included).

#include <string>
#include <string_view>

namespace sk {

std::string upperCasedUtf8(std::string_view text);

// Each word with its first letter upper case and the rest lower case. A word starts after any
// character that is not a letter, a digit or an apostrophe ("o'neil-smith" -> "O'neil-Smith").
std::string properCasedUtf8(std::string_view text);

}  // namespace sk
