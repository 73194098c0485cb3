#pragma once
// Opening and closing the Team database of the session.

#include <filesystem>
#include <string_view>

#include "core/db/database.h"

namespace sk {

// Opens the database at the session's current path: checks that it is a Team database, creates
// the tables it lacks, and records it in the recent list. With `setPassword` the file is first
// given the database password (a compacted copy has none). A damaged file is offered for repair;
// a file held by another program, one that is not a Team database, or one of an earlier release
// (which must be converted) is refused with its message. Every failure leaves no database open.
bool OpenLocalDB(bool setPassword);

// Ends the session's database: the handle is closed, the open flag cleared, the caption shows the
// bare title and the lists kept about the database are dropped. The path stays for a reopen.
void CloseCurrentDB();

// True when the table has a field of that name (any letter case).
bool HasField(Database& db, std::string_view table, std::string_view field);

// The version test: OPTIONS exists and has the field DBVERSION.
bool hasVersionField(Database& db);

// A Team database: one with the version field, or, from before there was one, with the main tables.
bool isTeamDatabase(Database& db);

// Loads what the program keeps in memory about the open database: the code list, the team list, the
// options record and the default favourite filter.
void loadAfterOpen();
// Reloads one of those lists after its table changed, and the default favourite with it: its codes
// follow renamed and removed codes and merged teams.
void loadCodeList();
void loadTeamList();

// What the front ends run to open a database: the open, the structure update, then the after-open
// load. A database of an earlier release is refused: it must be converted first.
bool openDatabase(const std::filesystem::path& path);

// A new database from the front ends: refused when the file exists, else created and opened.
bool createDatabase(const std::filesystem::path& path);

// At start: opens the newest database of the recent list when its file still exists. False, with
// no database open, when the list is empty or the file is gone.
bool openLastDatabase();

// Opens a database of the recent list; a file that no longer exists is refused with
// "That file no longer exists." and leaves no database open.
bool openRecentDatabase(const std::filesystem::path& path);

}  // namespace sk
