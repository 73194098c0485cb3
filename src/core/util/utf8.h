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

}  // namespace sk
