#pragma once
// Small text helpers every layer shares: the letter case of plain letters, names compared without
// regard to case, and fixed-width text. Only the letters a-z and A-Z change case; every other byte
// (digits, marks, the bytes of UTF-8 characters) stays as it is, whatever the locale.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sk {

std::string upperCased(std::string_view text);
std::string lowerCased(std::string_view text);

// True when the two texts are equal without regard to letter case: names ("Coach1", "COACH1"),
// passwords that are not case sensitive.
bool sameName(std::string_view a, std::string_view b);

// `text` right-aligned in a field of `width` characters, filled in front with `fill`; a text as
// wide as the field or wider comes back as it is.
std::string rightAligned(std::string text, std::size_t width, char fill = ' ');

// A whole number in at least `width` digits, with zeros in front ("05").
std::string zeroPadded(std::int64_t value, int width);

}  // namespace sk
