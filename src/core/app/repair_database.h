#pragma once
// Optimise and repair of the open Team database.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace sk {

// Cleans up the open database (the unit flag of the Mile Run, rows without their athlete or team, the
// comparison keys of events above 22), then compacts it into a fresh file that takes its place,
// resets the report database, reopens it and re-ranks every result. Compaction needs 1000 KB of free space beyond the file's own size on the program
// home's file system; with less, the person is told and nothing is compacted. `silent` leaves out
// the progress texts. Returns true when the database was compacted and opened again.
bool RepairDB(bool silent);

// The same, with the free space of a folder (in bytes) taken from `freeSpace`.
using FreeSpaceProbe = std::function<std::uintmax_t(const std::filesystem::path& folder)>;
bool RepairDB(bool silent, const FreeSpaceProbe& freeSpace);

// Whether compaction may start: free space minus the file size is at least 1000 KB.
bool enoughSpaceToCompact(long long freeKilobytes, long long fileKilobytes);

}  // namespace sk
