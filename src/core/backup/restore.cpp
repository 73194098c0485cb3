#include "core/backup/restore.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/app/login.h"
#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/backup/backup.h"
#include "core/backup/zip_archive.h"
#include "core/db/database.h"
#include "core/db/database_file.h"
#include "core/db/db_error.h"
#include "core/i18n/local_string.h"
#include "core/util/text.h"

namespace sk::backup {
namespace fs = std::filesystem;
namespace {

constexpr std::uint64_t kDescriptorLimit = 4096;

bool endsInMdb(std::string_view name) {
    return name.size() >= 3 && sameName(name.substr(name.size() - 3), "MDB");
}

void showExtractError(std::string_view reason) {
    showMessage(GetLocalString(14770, "There was an error extracting the backup file.  Error: ") + std::string(reason),
                {}, Icon::Critical);
}

bool askYesNoOrCancel(const std::string& question) {
    if (askYesNo(question)) return true;
    showMessage(GetLocalString(14771, "Backup Canceled."));
    return false;
}

// The database file the request restores to; nothing, after its message or question, when the
// request is refused or cancelled.
std::optional<fs::path> restoreTarget(const BackupInfo& info, const RestoreRequest& request) {
    Session& s = session();
    const std::string name = request.name.empty() ? info.proposedName : request.name;
    if (request.choice == RestoreChoice::OverCurrent) {
        if (!s.hasDatabase()) return std::nullopt;
        if (!askYesNoOrCancel(GetLocalString(14772, "Overwrite ") + s.name() + GetLocalString(14773, " with ") +
                              info.proposedName + GetLocalString(14774, " ?")))
            return std::nullopt;
        return s.path();
    }
    fs::path folder;
    if (request.choice == RestoreChoice::BesideCurrent) {
        if (!s.hasDatabase()) return std::nullopt;
        if (sameName(name, s.name())) {
            showMessage(GetLocalString(14775, "The zipped database name is the same as the currently opened database.") +
                        "\r\n" +
                        GetLocalString(14776, "If you do not rename the database, this will be the same as picking the first option"));
            return std::nullopt;
        }
        folder = s.path().parent_path();
    } else {
        if (request.folder.empty() || !fs::is_directory(request.folder)) {
            showMessage(GetLocalString(14777, "Please select a directory to restore to."));
            return std::nullopt;
        }
        folder = request.folder;
    }
    auto target = folder / (name + ".mdb");
    std::error_code ec;
    if (fs::exists(target, ec) &&
        !askYesNoOrCancel(GetLocalString(14778, "Overwrite existing database: ") + name))
        return std::nullopt;
    return target;
}

bool isOpenDatabase(const fs::path& file) {
    std::error_code ec;
    return session().hasDatabase() && fs::equivalent(file, session().path(), ec);
}

// A folder of its own beside the target, so that the extracted file is on the target's disk and
// its rename into place is one step.
struct WorkFolder {
    fs::path path;
    explicit WorkFolder(const fs::path& beside)
        : path(beside / (".restore-" + std::to_string(::getpid()))) {
        std::error_code ec;
        fs::remove_all(path, ec);
        fs::create_directories(path);
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void showInUse(const fs::path& target) {
    showMessage(GetLocalString(14779, "The database is in use by another program or user and was not replaced: ") +
                target.string());
}

// Moves the restored file over `target`, a file that is not the open database. An existing target
// is first taken with the engine's exclusive lock, so that a file another program or user has open
// is never replaced under it; false, after the message, when it is in use.
bool moveIntoPlace(const fs::path& restored, const fs::path& target) {
    std::optional<Database> held;
    std::error_code ec;
    if (fs::exists(target, ec)) {
        try {
            held = Database::open(target, session().password(), OpenMode::Exclusive);
        } catch (const DbError& e) {
            if (e.kind() == DbErrorKind::InUse) {
                showInUse(target);
                return false;
            }
            // A damaged file, or one with another password, is what a restore is for.
        }
        // Journal files left of the old file must not be applied to the restored one.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(fs::path(target.string() + suffix), ec);
    }
    fs::rename(restored, target);
    return true;
}

// Moves the restored file over the open database while the session holds the engine's exclusive
// lock on it, so that nobody else reads or writes it meanwhile, then closes the old file. False,
// after the message, when another program or user has it open; the open database stays as it was.
bool replaceOpenDatabase(const fs::path& restored) {
    Database& db = session().db();
    const auto target = session().path();
    try {
        db.exec("BEGIN EXCLUSIVE");
    } catch (const DbError& e) {
        if (e.kind() != DbErrorKind::InUse) throw;
        showInUse(target);
        return false;
    }
    std::error_code ec;
    fs::rename(restored, target, ec);
    db.exec("ROLLBACK");
    if (ec) throw fs::filesystem_error("rename", restored, target, ec);
    CloseCurrentDB();
    return true;
}

}  // namespace

std::optional<BackupInfo> ReadBackup(const fs::path& zip) {
    auto reader = ZipReader::open(zip);
    if (!reader) {
        showExtractError(describe(reader.error()));
        return std::nullopt;
    }
    if (!isBackupComment(reader->comment())) {
        showMessage(GetLocalString(14780, "This is not a Z&I ZE backup."));
        return std::nullopt;
    }
    BackupInfo info;
    info.zip = zip;
    info.comment = commentOf(reader->comment());
    for (const auto& entry : reader->entries())
        if (entry.isFile && endsInMdb(entry.name)) {
            info.member = entry.name;
            info.size = entry.size;
            const auto base = fs::path(entry.name).filename().string();
            info.proposedName = base.substr(0, base.find('.'));
            break;
        }
    if (info.member.empty()) {
        showMessage(GetLocalString(14781, "Not a valid KRDL backup."));
        return std::nullopt;
    }
    const auto line = reader->read(kDescriptorName, kDescriptorLimit);
    if (!line) {
        showMessage(GetLocalString(14782, "Unable to extract vnbackup.txt from zip file !") + "\r\n" +
                    GetLocalString(14783, "May not be a Zirarov Ezizo & Zudiv FIELDMARSHAL backup.") + "\r\n" +
                    GetLocalString(14784, "Try the restore one more time."));
        return std::nullopt;
    }
    info.descriptor = readDescriptor(line.value());
    if (info.descriptor.programCode != kProgramCode) {
        showMessage(GetLocalString(14785, "This is not a Zirarov Ezizo & Zudiv STRIDEKEEPER backup file !") + "\r\n" +
                    GetLocalString(14786, "Backup was created by ") + programNameOfCode(info.descriptor.programCode));
        return std::nullopt;
    }
    return info;
}

std::string backupSummary(const BackupInfo& info) {
    char megabytes[32];
    std::snprintf(megabytes, sizeof megabytes, "%.2f", static_cast<double>(info.size) / (1024.0 * 1024.0));
    const auto& d = info.descriptor;
    return GetLocalString(14787, "Comment: ") + info.comment + "\r\n" + GetLocalString(14788, "Database: ") +
           d.database + "\r\n" + GetLocalString(14789, "Backup date: ") + d.date + GetLocalString(14790, " at ") +
           d.time + "\r\n" + GetLocalString(14791, "Size: ") + megabytes + GetLocalString(14792, " megabytes") +
           "\r\n" + GetLocalString(14793, "Version: ") + d.version;
}

std::optional<fs::path> Restore(const BackupInfo& info, const RestoreRequest& request) {
    return Restore(info, request, [](const fs::path& f) { return fs::space(f).available; });
}

std::optional<fs::path> Restore(const BackupInfo& info, const RestoreRequest& request, const FreeSpaceProbe& freeSpace) {
    const auto target = restoreTarget(info, request);
    if (!target) return std::nullopt;
    const auto folder = target->parent_path();
    const auto available = freeSpace(folder);
    if (available < info.size) {
        showMessage(GetLocalString(14794, "Restore can not be executed as specified.  Not Enough disk space on: ") +
                    folder.string());
        return std::nullopt;
    }
    const bool replacesOpen = isOpenDatabase(*target);
    if (replacesOpen) {
        if (!requireSoleUser()) return std::nullopt;
        SilentBackup();
    }

    fs::path restored;
    try {
        WorkFolder work(folder);
        auto reader = ZipReader::open(info.zip);
        if (!reader) {
            showExtractError(describe(reader.error()));
            return std::nullopt;
        }
        // The member may unpack to no more than it declares.
        reader->setUnpackLimit(info.size);
        auto extracted = reader->extract(info.member, work.path);
        if (!extracted) {
            showExtractError(describe(extracted.error()));
            return std::nullopt;
        }
        if (isForeignFile(extracted.value())) {
            showExtractError(GetLocalString(14795, "The backup's database member is not a database."));
            return std::nullopt;
        }
        const bool placed =
            replacesOpen ? replaceOpenDatabase(extracted.value()) : moveIntoPlace(extracted.value(), *target);
        if (!placed) return std::nullopt;
        restored = *target;
    } catch (const std::exception& e) {
        showExtractError(e.what());
        return std::nullopt;
    }
    showMessage(GetLocalString(14796, "Restore completed successfully..."), {}, Icon::Information);
    if (replacesOpen || request.makeCurrent) openDatabase(restored);
    return restored;
}

}  // namespace sk::backup
