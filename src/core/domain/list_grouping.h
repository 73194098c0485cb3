#pragma once
// How a record list (RECNAME.AgeGroups) or a standard file (STDNAME.AGEGROUPS) splits its rows by
// age: one letter each, "O" open (one row for every age, 0-99), "A" age groups (low and high age),
// "B" brackets (a BRACKET division number) and "D" divisions (a division code).

#include <optional>
#include <string>
#include <string_view>

namespace sk {

enum class ListGrouping : char { Open = 'O', AgeGroups = 'A', Bracket = 'B', Division = 'D' };

// The grouping of a stored letter, in either case; nothing for any other text.
std::optional<ListGrouping> listGroupingFromCode(std::string_view code);
// The stored letter.
std::string listGroupingCode(ListGrouping grouping);
// The word a person chooses: "open", "age", "bracket" or "division" (the command line's values).
std::optional<ListGrouping> listGroupingFromWord(std::string_view word);
// "Open", "Age Groups", "Brackets", "Age Division".
std::string listGroupingName(ListGrouping grouping);

// The designator width of a standard file's name, and the text a mark that misses every standard
// it has gets.
inline constexpr std::size_t kDesignatorWidth = 4;
inline constexpr std::string_view kStandardMissed = "    ";

}  // namespace sk
