#pragma once
// The team a command's --team option names by its code.

#include <cstdint>
#include <optional>
#include <string>

namespace sk::cli {

// True with `team` left as it is when no code was given, or set to the team of `code`; false,
// after the message, for a code that is not on file.
bool readTeamOption(const std::string& code, std::optional<std::int64_t>& team);

}  // namespace sk::cli
