#pragma once
// The captions of the eight custom athlete fields (the options' CusPrompt1 to CusPrompt8).

#include <array>
#include <string>

namespace sk {

class Database;

// Writes the captions and reloads the options record. Failures go to error reporting; false then.
bool SaveCustomFieldCaptions(Database& db, const std::array<std::string, 8>& captions);

}  // namespace sk
