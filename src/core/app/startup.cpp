#include "core/app/startup.h"

#include "core/app/paths.h"
#include "core/app/recent_databases.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"

namespace sk {

std::optional<std::filesystem::path> runSetUpChecks() {
    constexpr int kSteps = 4;
    const std::string title = GetLocalString(7950, "Setting up...");
    ui().progress(title, 0, kSteps);
    paths::ensureFolder(paths::dataFolder());
    ui().progress(title, 1, kSteps);
    session().systemDb();
    ui().progress(title, 2, kSteps);
    session().openReportDb();
    ui().progress(title, 3, kSteps);
    const auto recent = recentDatabases();
    ui().progress(title, kSteps, kSteps);
    std::error_code ec;
    if (recent.empty() || !std::filesystem::is_regular_file(recent.front().fullName, ec)) return std::nullopt;
    return recent.front().fullName;
}

}  // namespace sk
