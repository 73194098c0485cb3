#pragma once
// The picture drawn behind the windows of the desktop program: a copy kept in the program home.

#include <filesystem>
#include <optional>

namespace sk {

// The background picture, when one was imported.
std::optional<std::filesystem::path> backgroundPicture();

// Copies `picture` into the program home as the background, in place of the one before. Returns
// true when copied.
bool importBackgroundPicture(const std::filesystem::path& picture);

}  // namespace sk
