#include "gui/file_dialogs.h"

#include <system_error>

#include "core/app/options.h"
#include "core/app/session.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

// Runs `dialog` in `folder` and remembers where the choice was made.
std::optional<std::filesystem::path> runFrom(QFileDialog& dialog, const std::filesystem::path& folder) {
    if (!folder.empty()) dialog.setDirectory(qtPath(folder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const std::filesystem::path chosen = toPath(dialog.selectedFiles().constFirst());
    rememberFolder(dialog.fileMode() == QFileDialog::Directory ? chosen : chosen.parent_path());
    return chosen;
}

}  // namespace

std::filesystem::path startFolder(const std::filesystem::path& fallback) {
    const std::filesystem::path last(options().lastDir);
    return isFolder(last) ? last : fallback;
}

void rememberFolder(const std::filesystem::path& folder) {
    if (folder.empty() || folder.string() == options().lastDir) return;
    if (session().isOpen())
        SaveLastDirectory(session().db(), folder.string());
    else
        options().lastDir = folder.string();
}

std::optional<std::filesystem::path> runFileDialog(QFileDialog& dialog, const std::filesystem::path& fallback) {
    return runFrom(dialog, startFolder(fallback));
}

std::optional<std::filesystem::path> chooseFileToOpen(QWidget* parent, const std::string& caption,
                                                      const std::string& filter,
                                                      const std::filesystem::path& fallback) {
    QFileDialog dialog(parent, qt(caption), {}, qt(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, fallback);
}

std::optional<std::filesystem::path> chooseFileToSave(QWidget* parent, const std::string& caption,
                                                      const std::string& filter, const std::string& suggestedName,
                                                      const std::filesystem::path& fallback) {
    QFileDialog dialog(parent, qt(caption), {}, qt(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(qt(suggestedName));
    return runFileDialog(dialog, fallback);
}

std::optional<std::filesystem::path> chooseFolder(QWidget* parent, const std::string& caption,
                                                  const std::filesystem::path& start) {
    QFileDialog dialog(parent, qt(caption));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFrom(dialog, isFolder(start) ? start : startFolder());
}

}  // namespace sk::gui
