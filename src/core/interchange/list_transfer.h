#pragma once
// What the records and standards transfer files share: the export's overwrite question and
// whole-or-nothing write, and the import's name-change and replace questions.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/interchange/vn3_output.h"

namespace sk::vn3 {

// Asks before an existing file is overwritten, then writes the file through a temporary file that
// takes its place only when complete. `write` returns false when a line could not be written (the
// writer reported it). False when declined or failed; the old file is then left as it was.
bool writeTransferFile(const std::filesystem::path& target, const std::function<bool(Output&)>& write);

// A name typed over the one the file gives: "You have changed the <kind> name from ..." and the
// question whether to go on. True when unchanged or confirmed.
bool confirmNameChange(std::string_view kindName, std::string_view fromName, std::string_view toName);

// The question before an existing list is replaced; "User canceled import." when declined.
bool confirmReplace(std::string_view name, std::string_view kindWord);

// "User canceled import."
void showImportCanceled();

}  // namespace sk::vn3
