#pragma once
// Small text helpers shared by the mark readers and writers.

#include <cstdint>
#include <string>
#include <string_view>

namespace sk::marktext {

// The text without surrounding blanks (spaces, tabs, line ends), in upper case (ASCII letters).
std::string trimUpper(std::string_view text);

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a string of decimal digits (other characters skipped), saturating at `cap` so
// that no typed text can overflow.
std::int64_t digitValue(std::string_view digits, std::int64_t cap = 1'000'000'000'000);

}  // namespace sk::marktext
