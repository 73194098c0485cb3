#include "core/app/database_commands.h"

#include <algorithm>
#include <cctype>

#include "core/app/error_report.h"
#include "core/app/open_database.h"
#include "core/app/paths.h"
#include "core/app/recent_databases.h"
#include "core/app/repair_database.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/util/text.h"

namespace sk {
namespace {

constexpr std::size_t kLongestFileName = 255;  // bytes, as the file systems here allow
bool reportRun = false;

bool hasDatabaseExtension(const std::filesystem::path& file) {
    return lowerCased(file.extension().string()) == ".mdb";
}

}  // namespace

bool requireOpenDatabase() {
    if (session().isOpen()) return true;
    showMessage(GetLocalString(7930, "No database is open. Please open or create a database first."));
    return false;
}

std::optional<std::filesystem::path> databaseFileFromName(std::string_view name) {
    const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; }) ||
        std::any_of(name.begin(), name.end(), control))
        return std::nullopt;
    std::filesystem::path file(name);
    const auto fileName = file.filename().string();
    if (fileName.empty() || fileName == "." || fileName == "..") return std::nullopt;
    if (file.is_relative()) file = paths::dataFolder() / file;
    if (!hasDatabaseExtension(file)) file += ".mdb";
    file = file.lexically_normal();
    std::error_code ec;
    if (file.filename().string().size() > kLongestFileName || !std::filesystem::is_directory(file.parent_path(), ec) ||
        std::filesystem::is_directory(file, ec))
        return std::nullopt;
    return file;
}

bool openOrCreateDatabase(std::string_view name, const LogInPrompt& prompt) {
    const auto file = databaseFileFromName(name);
    if (!file) {
        showMessage(GetLocalString(7931, "Not a valid filename: ") + std::string(name));
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(*file, ec)) return openWithLogIn(*file, prompt);
    // Whoever creates a database works on it alone until others log in. The person stays logged on
    // to the database open before until the new one is open.
    Session& s = session();
    const bool wasExclusive = s.exclusive;
    s.exclusive = true;
    if (!createDatabase(*file)) {
        if (s.isOpen()) s.exclusive = wasExclusive;
        else logOff();
        return false;
    }
    logOff();
    loadPasswordFile(*file);
    return true;
}

bool openRecent(const std::filesystem::path& database, const LogInPrompt& prompt) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(database, ec)) return openWithLogIn(database, prompt);
    logOff();
    return openRecentDatabase(database);
}

bool repairDatabaseCommand() {
    if (!requireOpenDatabase() || !requireFullAccess()) return false;
    if (reportRun) {
        showMessage(GetLocalString(7932, "Repair / Compact requires that no reports be run beforehand."));
        return false;
    }
    if (!requireSoleUser()) return false;
    const Answer answer = ui().ask(GetLocalString(7933, "You should do a backup before the optimize/repair operation.") +
                                       "\r\n" + GetLocalString(7934, "Do you still want to optimize/repair?"),
                                   GetLocalString(7935, "Repair/Optimize Database"), Buttons::YesNo, Icon::Question);
    return answer == Answer::Yes && RepairDB(false);
}

void noteReportRun() { reportRun = true; }
bool reportRunThisSession() { return reportRun; }
void resetReportRun() { reportRun = false; }

bool deleteCurrentDatabase() {
    if (!requireOpenDatabase() || !requireFullAccess() || !requireSoleUser()) return false;
    const auto database = session().path();
    if (!askYesNo(GetLocalString(7936, "Are you sure you want to permanently delete this database: ") + database.string()))
        return false;
    logOff();
    CloseCurrentDB();
    const bool deleted = runProcedure("frmMDI.mnuDeleteDB_Click", [&] {
        std::filesystem::remove(database);
        std::filesystem::remove(passwordFilePath(database));
        return true;
    });
    if (deleted) forgetRecentDatabase(database);
    session().markNoDatabase();
    return deleted;
}

}  // namespace sk
