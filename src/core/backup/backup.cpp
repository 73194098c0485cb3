#include "core/backup/backup.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <string>

#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/paths.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/backup/backup_marks.h"
#include "core/backup/backup_names.h"
#include "core/backup/zip_archive.h"
#include "core/db/database.h"
#include "core/db/engine_error.h"
#include "core/i18n/local_string.h"
#include "core/util/trim.h"

namespace sk::backup {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kProcedure = "frmBackup.Backup";
constexpr int kCompressionLevel = 6;

std::string fileTime(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    std::tm local{};
    localtime_r(&info.st_mtime, &local);
    const Date day{std::chrono::year{local.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                   std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return toIsoText(DateTime{day, std::chrono::seconds{local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec}});
}

bool askToOverwrite(const fs::path& file, const fs::path& folder) {
    const std::string text = GetLocalString(14750, "There is already a backup file named: ") +
                             file.filename().string() + "\r\n" + GetLocalString(14751, "in ") + folder.string() +
                             "\r\n" + GetLocalString(14752, "It was created: ") + fileTime(file) + "\r\n" +
                             GetLocalString(14753, "This operation will delete that file.") + "\r\n" +
                             GetLocalString(14754, "Do you want to continue and overwrite it?");
    return ui().ask(text, {}, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

// Writes the backup zip of the open database to `target`: a snapshot of the database (under its
// name with ".mdb", which restores look for) and the descriptor, with the comment. Returns the
// reason when it could not be written; `target` then holds what it held before.
std::optional<std::string> writeBackupZip(const fs::path& target, std::string_view comment) {
    Session& s = session();
    const auto snapshot = paths::programHome() / "TFBACKUP.mdb";
    std::error_code ec;
    fs::remove(snapshot, ec);
    std::uintmax_t bytes = 0;
    try {
        paths::ensureFolder(paths::programHome());
        snapshotDatabase(snapshot);
        bytes = fs::file_size(snapshot);
    } catch (const std::exception& e) {
        fs::remove(snapshot, ec);
        return std::string(e.what());
    }
    const auto descriptor =
        descriptorLine(describeBackup(s.path().string(), bytes, now(), trimmed(options().line1))) + "\r\n";
    ZipWriteOptions zipOptions;
    zipOptions.compressionLevel = kCompressionLevel;
    zipOptions.comment = backupComment(comment);
    const auto progressText = GetLocalString(14755, "Creating backup file...");
    zipOptions.progress = [&](double done) {
        return ui().progress(progressText, static_cast<long long>(done * 100), 100);
    };
    const auto written = writeZip(target,
                                  {ZipMember::fromFile(s.name() + ".mdb", snapshot),
                                   ZipMember::fromBytes(std::string(kDescriptorName), descriptor)},
                                  zipOptions);
    fs::remove(snapshot, ec);
    if (!written) return describe(written.error());
    return std::nullopt;
}

void recordLastBackup() {
    runStep(kProcedure, [] { session().db().exec("UPDATE OPTIONS SET LastBackup = ?", today()); });
}

// The numbered backup into `folder`: the question when every number is taken, the free-space
// check, the zip; refusals and failures are told. Records the day of the backup.
std::optional<fs::path> backupInto(const fs::path& folder, std::string_view comment, const FreeSpaceProbe& freeSpace) {
    Session& s = session();
    if (!s.hasDatabase()) return std::nullopt;
    const auto target = nextBackupFile(folder, kBackupPrefix, s.name());
    if (target.exists && !askToOverwrite(target.file, folder)) {
        showMessage(GetLocalString(14756, "Backup cancelled."));
        return std::nullopt;
    }
    std::uintmax_t available = 0, needed = 0;
    if (!runStep(kProcedure, [&] {
            needed = fs::file_size(s.path());
            available = freeSpace(folder);
        }))
        return std::nullopt;
    if (available < needed) {
        showMessage(GetLocalString(14757, "Backup can not be executed as specified.  Not Enough disk space on: ") +
                    folder.string());
        return std::nullopt;
    }
    if (const auto error = writeBackupZip(target.file, comment)) {
        showMessage(GetLocalString(14758, "There was an error creating the backup file.  Error: ") + *error, {},
                    Icon::Critical);
        return std::nullopt;
    }
    recordLastBackup();
    return target.file;
}

std::uintmax_t availableSpace(const fs::path& folder) { return fs::space(folder).available; }

}  // namespace

void snapshotDatabase(const fs::path& target) {
    sqlite3* source = session().db().handle();
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The copy is a scratch file, zipped and removed at once: it needs no journal and no wait
    // for the disk, which would otherwise be most of a backup's time.
    if (rc == SQLITE_OK) rc = sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main")) {
            // One step over every page: the copy is read within one read transaction.
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        rc = sqlite3_errcode(copy);
    }
    if (rc != SQLITE_OK) {
        try {
            throwEngineError(copy, rc, "snapshot of the database");
        } catch (...) {
            sqlite3_close(copy);
            throw;
        }
    }
    sqlite3_close(copy);
}

fs::path backupFolder() {
    const auto chosen = trimmed(options().backupDir);
    return chosen.empty() ? paths::dataFolder() / "Backups" : fs::path(chosen);
}

std::optional<fs::path> Backup(const fs::path& folder, std::string_view comment) {
    return Backup(folder, comment, availableSpace);
}

std::optional<fs::path> Backup(const fs::path& folder, std::string_view comment, const FreeSpaceProbe& freeSpace) {
    const auto file = backupInto(folder, comment, freeSpace);
    if (!file) return std::nullopt;
    showMessage(GetLocalString(14759, "Backup Completed Successfully") + "\r\n\r\n" +
                    GetLocalString(14761, "Backup file: ") + file->filename().string() + "\r\n" +
                    GetLocalString(14762, "Location: ") + folder.string(),
                {}, Icon::Information);
    return file;
}

std::optional<fs::path> SilentBackup() {
    Session& s = session();
    if (!s.hasDatabase()) return std::nullopt;
    const auto folder = backupFolder();
    std::optional<std::string> error;
    fs::path file;
    if (!paths::ensureFolder(folder)) {
        error = GetLocalString(14763, "The folder cannot be created: ") + folder.string();
    } else {
        file = nextBackupFile(folder, kArchivePrefix, s.name()).file;
        error = writeBackupZip(file, GetLocalString(14764, "Silent Backup"));
    }
    if (error) {
        showMessage(GetLocalString(14765, "There was an error creating silent backup file.  Error: ") + *error);
        return std::nullopt;
    }
    return file;
}

bool automaticBackupDue(std::optional<Date> lastBackup, Date today, int intervalDays) {
    if (intervalDays <= 0) return false;
    if (!lastBackup) return true;
    const auto days = (std::chrono::sys_days{today} - std::chrono::sys_days{*lastBackup}).count();
    return days >= intervalDays;
}

bool RunAutomaticBackup() {
    Session& s = session();
    if (!s.hasDatabase()) return false;
    std::optional<Date> last;
    std::string chosenFolder;
    if (!runStep(kProcedure, [&] {
            auto st = s.db().query("SELECT LastBackup, BackupDir FROM OPTIONS");
            if (st.step()) {
                last = parseIsoDate(st.text(0).substr(0, 10));
                chosenFolder = st.text(1);
            }
        }))
        return false;
    if (!automaticBackupDue(last, today(), options().backupCheck)) return false;
    const auto folder = trimmed(chosenFolder).empty() ? backupFolder() : fs::path(trimmed(chosenFolder));
    ui().status(GetLocalString(14766, "Performing Automatic Backup.  Please wait..."));
    if (!paths::ensureFolder(folder)) {
        showMessage(GetLocalString(14758, "There was an error creating the backup file.  Error: ") +
                    GetLocalString(14763, "The folder cannot be created: ") + folder.string());
        return false;
    }
    const bool made = backupInto(folder, {}, availableSpace).has_value();
    ui().status(made ? GetLocalString(14767, "Automatic Backup Complete") : std::string{});
    return made;
}

}  // namespace sk::backup
