#pragma once
// Restoring a backup zip: the checks that know it for one of ours (nothing is extracted from a zip
// that fails them), then the database member written beside its destination and moved into place
// only once it is whole, so that a failed restore leaves every database as it was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/app/repair_database.h"
#include "core/backup/backup_marks.h"

namespace sk::backup {

// What a backup zip says about itself.
struct BackupInfo {
    std::filesystem::path zip;
    std::string comment;       // the person's comment
    std::string member;        // the database member (its name ends in "MDB", any case)
    std::uint64_t size = 0;    // the member's unpacked size in bytes
    std::string proposedName;  // the member's name up to its first point
    BackupDescriptor descriptor;
};

// Reads and checks a backup zip: its comment's mark, a member ending in "MDB", the descriptor and
// its program code. Nothing, after the message, when any check fails.
std::optional<BackupInfo> ReadBackup(const std::filesystem::path& zip);

// The lines a restore shows about a backup: comment, size in megabytes, database, date and time,
// version.
std::string backupSummary(const BackupInfo& info);

enum class RestoreChoice {
    OverCurrent,    // replace the open database
    BesideCurrent,  // a new database under `name` in the open database's folder
    IntoFolder,     // a new database under `name` in `folder`
};

struct RestoreRequest {
    RestoreChoice choice = RestoreChoice::BesideCurrent;
    std::string name{};  // the new database's name, without extension
    std::filesystem::path folder{};
    bool makeCurrent = false;  // open the restored database afterwards
};

// Restores the backup after the choice's questions; before it replaces the open database it makes
// a silent backup of it and refuses while another program or user has the file open. Tells the
// outcome; returns the restored database file, nothing when the restore was refused, cancelled or
// failed (every database then as it was). The restored database is opened (through the whole
// open, which brings an older layout up to date) when asked, and always after replacing the open
// one.
std::optional<std::filesystem::path> Restore(const BackupInfo& info, const RestoreRequest& request);
std::optional<std::filesystem::path> Restore(const BackupInfo& info, const RestoreRequest& request,
                                             const FreeSpaceProbe& freeSpace);

}  // namespace sk::backup
