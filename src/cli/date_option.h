#pragma once
// Dates on the command line are written YYYY-MM-DD.

#include <string>

#include "cli/command_registry.h"
#include "core/db/date.h"

namespace sk::cli {

inline const CLI::Validator isoDate{[](std::string& text) {
                                       return parseIsoDate(text) ? std::string{} : "not a date (YYYY-MM-DD): " + text;
                                   },
                                   "DATE"};

// The date of an option checked with `isoDate`; nothing when the option was not given.
inline std::optional<Date> optionalDate(const std::string& text) {
    return text.empty() ? std::nullopt : parseIsoDate(text);
}

// A date as the commands print it; empty for none.
inline std::string dateText(const std::optional<Date>& date) { return date ? toIsoText(*date) : std::string{}; }

}  // namespace sk::cli
