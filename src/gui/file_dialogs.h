#pragma once
// Every file dialog of the program starts in the folder a file was last chosen in (the open
// database's LastDir) and remembers the folder of the file or folder chosen, so that the next
// dialog, of any kind, starts there:
//
//   if (auto file = chooseFileToOpen(this, GetLocalString(...), GetLocalString(...))) ...
//
// A dialog that needs settings of its own is prepared by its caller and run by `runFileDialog`.

#include <QFileDialog>

#include <filesystem>
#include <optional>
#include <string>

namespace sk::gui {

// The folder a dialog starts in: the last folder chosen when it still exists, else `fallback`.
std::filesystem::path startFolder(const std::filesystem::path& fallback = {});

// Keeps `folder` as the last folder chosen: in the open database's options, or in memory while
// no database is open.
void rememberFolder(const std::filesystem::path& folder);

// Runs a prepared dialog in the start folder. The file (or folder) chosen, its folder remembered;
// nothing when the dialog was cancelled.
std::optional<std::filesystem::path> runFileDialog(QFileDialog& dialog, const std::filesystem::path& fallback = {});

// An existing file, of the types `filter` names ("Picture Files (*.bmp *.jpg)").
std::optional<std::filesystem::path> chooseFileToOpen(QWidget* parent, const std::string& caption,
                                                      const std::string& filter,
                                                      const std::filesystem::path& fallback = {});

// A file to write, `suggestedName` offered; replacing an existing file is confirmed by the dialog.
std::optional<std::filesystem::path> chooseFileToSave(QWidget* parent, const std::string& caption,
                                                      const std::string& filter, const std::string& suggestedName,
                                                      const std::filesystem::path& fallback = {});

// An existing folder, starting at `start` when it exists.
std::optional<std::filesystem::path> chooseFolder(QWidget* parent, const std::string& caption,
                                                  const std::filesystem::path& start = {});

}  // namespace sk::gui
