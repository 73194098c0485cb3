#pragma once
// Writing an output file whole or not at all: the content goes to a temporary file beside the
// target, which takes the target's place only once it is complete.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sk::reports {

// Calls `write` with the temporary path; it returns false when it could not write there. On
// success the temporary file replaces `target`. Returns the message to show when the file could
// not be written; no temporary file is left behind either way.
std::optional<std::string> replaceFile(const std::filesystem::path& target,
                                       const std::function<bool(const std::filesystem::path&)>& write);

// Writes `text` as the whole content of `target` through `replaceFile`.
std::optional<std::string> writeTextFile(const std::string& text, const std::filesystem::path& target);

// The message for an output file that cannot be written.
std::string cannotWriteMessage(const std::filesystem::path& target, const std::string& reason);

}  // namespace sk::reports
