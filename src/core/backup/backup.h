#pragma once
// Backups of the open Team database: numbered zips with the database and its descriptor, made on
// request, without questions before work that rewrites much of the database, and automatically
// on opening once the options' interval has passed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/app/repair_database.h"
#include "core/db/date.h"

namespace sk::backup {

// Backs up the session's database into `folder` as the next numbered backup, with the person's
// `comment`. When all 99 numbers are taken it asks to overwrite number 01. The database is copied
// as one consistent snapshot while it stays open, so the program is never without it and other
// users may go on working. Tells the outcome; returns the zip written, nothing when the backup was
// cancelled, refused (not enough space in `folder`) or failed.
std::optional<std::filesystem::path> Backup(const std::filesystem::path& folder, std::string_view comment);
std::optional<std::filesystem::path> Backup(const std::filesystem::path& folder, std::string_view comment,
                                            const FreeSpaceProbe& freeSpace);

// The archive made before a purge or a restore over the current database: the next free
// "KRDL4-1Archive-" zip in the backup folder, without questions. A failure is told and the
// caller goes on. Returns the zip written.
std::optional<std::filesystem::path> SilentBackup();

// Where backups go without asking: the options' backup folder, else the data folder's "Backups".
std::filesystem::path backupFolder();

// Whether the automatic backup is due: an interval of 0 turns it off; otherwise it is due once the
// days since the last backup reach the interval, and for a database never backed up.
bool automaticBackupDue(std::optional<Date> lastBackup, Date today, int intervalDays);

// The automatic backup of opening: when due, backs up to `backupFolder()` with status texts and
// records the day in OPTIONS.LastBackup. Returns true when a backup was made.
bool RunAutomaticBackup();

// Copies the open database into `target` as one consistent snapshot (the engine's online backup),
// whatever other connections write meanwhile. Throws DbError on failure.
void snapshotDatabase(const std::filesystem::path& target);

}  // namespace sk::backup
