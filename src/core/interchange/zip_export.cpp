#include "core/interchange/zip_export.h"

#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/backup/zip_archive.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace fs = std::filesystem;

namespace {

void showZipError(const fs::path& destination, const backup::ZipError& error) {
    showMessage(GetLocalString(14030, "There was an error creating the Zip file: ") + destination.string() +
                GetLocalString(14031, ".  Error: ") + backup::describe(error));
}

}  // namespace

bool ZipExportFiles(const fs::path& destination, const std::vector<fs::path>& files) {
    const fs::path work = paths::programHome() / "TEMPZIP.ZIP";
    std::error_code ec;
    paths::ensureFolder(work.parent_path());
    fs::remove(work, ec);
    std::vector<backup::ZipMember> members;
    for (const fs::path& file : files) members.push_back(backup::ZipMember::fromFile(file));
    if (auto built = backup::writeZip(work, members); !built) {
        showZipError(destination, built.error());
        return false;
    }
    const fs::path folder = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
    const auto sizeKb = static_cast<std::intmax_t>(fs::file_size(work, ec) / 1024);
    // A folder whose space cannot be read fails below with the reason the move meets.
    const auto space = fs::space(folder, ec);
    const auto freeKb = static_cast<std::intmax_t>(space.available / 1024);
    if (!ec && freeKb - sizeKb <= 100) {
        fs::remove(work, ec);
        showMessage(GetLocalString(14032, "Can not create ZIP file.  Not Enough disk space on: ") + folder.string());
        return false;
    }
    if (auto placed = backup::placeFile(work, destination); !placed) {
        showZipError(destination, placed.error());
        return false;
    }
    return true;
}

}  // namespace sk
