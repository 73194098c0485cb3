#pragma once
// Windows-1252, the 8-bit character set of the interchange files, against the UTF-8 the program
// works in. Both directions go through iconv; a character the other side cannot hold becomes "?"
// (or its closest transliteration when writing), so a conversion never fails.

#include <string>
#include <string_view>

namespace sk {

std::string toWindows1252(std::string_view utf8);
std::string fromWindows1252(std::string_view bytes);

// The number of characters (code points) of a UTF-8 text.
std::size_t utf8Length(std::string_view utf8);

}  // namespace sk
