#pragma once
// The database session: the one Team database this process works on, the system database beside
// the program, and what the program keeps in memory about the open database. Every module reaches
// the open database through `session().db()`.
//
//   if (!session().isOpen()) return false;
//   Database& db = session().db();

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/db/database.h"

namespace sk {

// One row of the code list kept in memory (CODE ordered by type and abbreviation).
struct CodeEntry {
    std::string abbr;
    std::string description;
    int type = 0;
};

// One row of the team list kept in memory (TEAM ordered by team code).
struct TeamEntry {
    std::int64_t team = 0;
    std::string code;
    std::string name;
    std::string shortName;
    std::string type;
};

// A saved selection of athletes and meets (a FAVORITES row); empty texts and dates select all.
struct FavoriteFilter {
    std::string name;
    std::string team;        // team code
    std::string group;       // group code
    std::string subGroup;    // subgroup code
    std::string schoolYear;  // school-year code
    std::string meetType;    // meet-type code
    std::optional<Date> since, until;

    friend bool operator==(const FavoriteFilter&, const FavoriteFilter&) = default;
};

class Session {
public:
    // --- the Team database ---------------------------------------------------------------------
    // True while a Team database is open (after a successful open sequence).
    bool isOpen() const { return open_; }
    // The open Team database. Throws std::logic_error when no database handle exists.
    Database& db();
    bool hasDatabase() const { return db_.isOpen(); }

    // The full path of the current Team database; empty when none has been chosen.
    const std::filesystem::path& path() const { return path_; }
    // The database name: the file name without folder and extension. Empty when none is open.
    const std::string& name() const { return name_; }
    // Chooses the file the next open works on.
    void setPath(std::filesystem::path path);

    // Open the Team database exclusively (single user) or shared.
    bool exclusive = true;
    OpenMode openMode() const { return exclusive ? OpenMode::Exclusive : OpenMode::Shared; }

    // The Team database password: the one given for this run, else the setting (section
    // "Database", key "Password").
    std::string password() const;
    void setPassword(std::string password) { passwordOverride_ = std::move(password); }

    // --- the system database -------------------------------------------------------------------
    // The system database, checked (created when missing) and opened on first use; nullptr when
    // the check failed. The check runs once per process unless the database is closed.
    Database* systemDb();
    void closeSystemDb();

    // --- the report database -------------------------------------------------------------------
    // The report database of this workstation (scratch tables filled before each report), checked
    // and opened on first use and kept open beside the Team database. `reportDb()` throws
    // std::runtime_error when the check failed (the check has told the person why).
    bool openReportDb();
    Database& reportDb();
    bool hasReportDb() const { return reportDb_.isOpen(); }
    void closeReportDb() { reportDb_.close(); }

    // --- what is kept about the open database --------------------------------------------------
    std::string standardList;      // the standard list in use (STDNAME.StdFile)
    std::int64_t recordList = 0;   // the record list in use (RECNAME.Record)
    std::vector<CodeEntry> codes;
    std::vector<TeamEntry> teams;
    // The default favourite filter, loaded after each open; empty when there is none.
    FavoriteFilter favorite;

    // The athlete, team and meet the person is working on (nothing when none). Error reports name
    // them.
    std::optional<std::int64_t> currentAthlete() const { return currentAthlete_; }
    std::optional<std::int64_t> currentTeam() const { return currentTeam_; }
    std::optional<std::int64_t> currentMeet() const { return currentMeet_; }
    void setCurrentAthlete(std::optional<std::int64_t> key);
    void setCurrentTeam(std::optional<std::int64_t> key);
    void setCurrentMeet(std::optional<std::int64_t> key);

    // --- the main window's caption --------------------------------------------------------------
    // The application title, then " - Database: " and the path of the open database, or
    // " - Database: No Database Open"; just the title after the database was closed.
    std::string caption() const;
    // Called after every change of the caption, the open state or the recent list.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

    // Closes both databases and forgets everything about them, the change listener included (at
    // exit, and between tests).
    void reset();

    // --- used by the open and close sequences ---------------------------------------------------
    void attach(Database db) { db_ = std::move(db); }
    void releaseDatabase() { db_.close(); }
    void markOpen();            // open flag, name and caption of an open database
    void markClosed();          // the caption of the bare title; per-database lists cleared
    void markNoDatabase();      // after a failed open: no path, no name, "No Database Open"
    void notifyChange() const;

private:
    // Clears the open flag, the name and everything kept about the database.
    void forgetDatabase();

    Database db_;
    Database systemDb_;
    Database reportDb_;
    bool systemDbChecked_ = false;
    std::filesystem::path path_;
    std::string name_;
    bool open_ = false;
    std::optional<std::string> passwordOverride_;
    std::optional<std::int64_t> currentAthlete_, currentTeam_, currentMeet_;
    enum class CaptionState { TitleOnly, NoDatabase, Database } captionState_ = CaptionState::NoDatabase;
    std::function<void()> listener_;
};

// The session of this process.
Session& session();

// The database name of a path: the file name without folder and extension.
std::string databaseName(const std::filesystem::path& path);

}  // namespace sk
