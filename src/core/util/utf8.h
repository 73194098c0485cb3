#pragma once
// Counting characters of UTF-8 text, the way field sizes count them.

#include <cstddef>
#include <string_view>

namespace sk {

// The number of characters (code points) in UTF-8 text.
inline std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// The first `count` characters of UTF-8 text (all of it when it is shorter).
inline std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t seen = 0; pos < text.size(); ++pos) {
        if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return text.substr(0, pos);
}

}  // namespace sk
