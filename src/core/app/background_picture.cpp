#include "core/app/background_picture.h"

#include "core/app/error_report.h"
#include "core/app/paths.h"

namespace sk {
namespace {

constexpr std::string_view kStem = "Background";

}  // namespace

std::optional<std::filesystem::path> backgroundPicture() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(paths::programHome(), ec))
        if (entry.is_regular_file(ec) && entry.path().stem() == kStem) return entry.path();
    return std::nullopt;
}

bool importBackgroundPicture(const std::filesystem::path& picture) {
    return runProcedure("frmMDI.mnuImportPicture_Click", [&] {
        const auto home = paths::programHome();
        paths::ensureFolder(home);
        auto target = home / kStem;
        target += picture.extension();
        auto staged = target;
        staged += ".new";
        std::filesystem::copy_file(picture, staged, std::filesystem::copy_options::overwrite_existing);
        while (const auto old = backgroundPicture()) std::filesystem::remove(*old);
        std::filesystem::rename(staged, target);
        return true;
    });
}

}  // namespace sk
