/*
 * Joins texts with "\r\n" between them and none at the ends: {"a", "b"} gives "a\r\nb", no texts
 * an empty string.
 */
#include "core/screens/message_lines.h"

namespace sk {

std::string joinLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    bool first = true;
    for (const auto line : lines) {
        if (!first) text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

}  // namespace sk
