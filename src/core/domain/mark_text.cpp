#include "core/domain/mark_text.h"

namespace sk::marktext {

std::string trimUpper(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::int64_t digitValue(std::string_view digits, std::int64_t cap) {
    std::int64_t value = 0;
    for (char c : digits) {
        if (!isDigit(c)) continue;
        value = value * 10 + (c - '0');
        if (value >= cap) return cap;
    }
    return value;
}

std::string zeroPadded(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

}  // namespace sk::marktext
