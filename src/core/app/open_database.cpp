#include "core/app/open_database.h"

#include <exception>
#include <functional>

#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/recent_databases.h"
#include "core/app/session.h"
#include "core/app/status_text.h"
#include "core/app/ui.h"
#include "core/db/database_file.h"
#include "core/db/salvage.h"
#include "core/i18n/local_string.h"
#include "core/schema/create_tables.h"
#include "core/schema/layout_version.h"
#include "core/schema/new_database.h"
#include "core/schema/structure_update.h"
#include "core/screens/favorites.h"

namespace sk {
namespace {

constexpr std::string_view kOpenProcedure = "basUtil.OpenLocalDB";

enum class Outcome { Opened, Damaged, NotADatabase, InUse, Refused };

// Opens the file and checks that it is a Team database. The failures the open answers itself (a
// damaged database, a file that is no database at all, a file in use) end the attempt with their
// outcome; any other goes to error reporting, which may retry the step, go on, or leave.
Outcome openAndCheck(const std::filesystem::path& path, bool setPassword, std::string& damage) {
    Session& s = session();
    Outcome outcome = Outcome::Opened;
    auto step = [&](const std::function<void()>& body) {
        const bool completed = runStep(kOpenProcedure, [&] {
            try {
                body();
            } catch (const DbError& e) {
                if (e.kind() == DbErrorKind::Damaged) {
                    damage = e.what();
                    outcome = Outcome::Damaged;
                } else if (e.kind() == DbErrorKind::InUse) {
                    outcome = Outcome::InUse;
                } else {
                    throw;
                }
            }
        });
        if (!completed && outcome == Outcome::Opened) outcome = Outcome::Refused;
        return outcome == Outcome::Opened;
    };

    // A file that is no database at all is neither opened nor offered for repair: nothing is written.
    if (isForeignFile(path)) return Outcome::NotADatabase;
    const std::string password = s.password();
    if (setPassword) {
        // A compacted copy has no password yet. A file another program has open keeps its own.
        if (!step([&] {
                try {
                    auto db = Database::open(path, password, OpenMode::Exclusive);
                    if (!db.hasPassword()) db.changePassword("", password);
                } catch (const DbError& e) {
                    if (e.kind() != DbErrorKind::InUse) throw;
                }
            }))
            return outcome;
    }
    if (!step([&] { s.attach(Database::open(path, password, s.openMode())); })) return outcome;
    if (!s.hasDatabase()) return Outcome::Refused;

    bool valid = true;
    if (!step([&] { valid = isTeamDatabase(s.db()); })) return outcome;
    return valid ? Outcome::Opened : Outcome::NotADatabase;
}

// Replaces a damaged file by what can be rescued from it; the damaged original is kept beside it
// with the extension ".damaged".
bool repairDamagedFile(const std::filesystem::path& path) {
    return runStep(kOpenProcedure, [&] {
        auto rescued = path;
        rescued += ".repairing";
        auto damaged = path;
        damaged += ".damaged";
        std::filesystem::remove(rescued);
        salvageDatabase(path, rescued);
        std::filesystem::remove(damaged);
        std::filesystem::rename(path, damaged);
        std::filesystem::rename(rescued, path);
    });
}

}  // namespace

bool HasField(Database& db, std::string_view table, std::string_view field) {
    try {
        return db.hasField(table, field);
    } catch (const std::exception& e) {
        showMessage(GetLocalString(7260, "Has Field err: ") + e.what());
        return false;
    }
}

bool hasVersionField(Database& db) { return db.tableExists("OPTIONS") && HasField(db, "OPTIONS", "DBVERSION"); }

bool isTeamDatabase(Database& db) {
    if (hasVersionField(db)) return true;
    // A database without a layout version is still a Team database when it has the main tables.
    for (auto table : {"ATHLETE", "TEAM", "MEET", "RESULT"})
        if (!db.tableExists(table)) return false;
    return true;
}

bool OpenLocalDB(bool setPassword) {
    Session& s = session();
    if (s.path().empty()) return false;
    if (s.hasDatabase()) CloseCurrentDB();
    const auto path = s.path();

    bool repairOffered = false;
    while (true) {
        std::string damage;
        const Outcome outcome = openAndCheck(path, setPassword, damage);
        if (outcome == Outcome::Opened) break;
        s.releaseDatabase();
        if (outcome == Outcome::Damaged && !repairOffered) {
            repairOffered = true;
            const Answer answer = ui().ask(damage + "\r\n\r\n" + GetLocalString(7101, "Attempt to Repair it?"), {},
                                           Buttons::YesNo, Icon::Question);
            // After a repair the open starts again from the file itself.
            if (answer == Answer::Yes && repairDamagedFile(path)) {
                setPassword = false;
                continue;
            }
        } else if (outcome == Outcome::Damaged) {
            showMessage(damage);
        } else if (outcome == Outcome::NotADatabase) {
            showMessage(GetLocalString(7100, "Not a valid STRIDEKEEPER Database."));
        } else if (outcome == Outcome::InUse) {
            showMessage(path.string() + GetLocalString(7102, " Database already opened exclusively by another user."));
        }
        s.markNoDatabase();
        return false;
    }

    // A database of an earlier release is converted into a new file, never changed in place.
    if (NeedsConversion(s.db())) {
        showMessage(GetLocalString(7460, "This database was written by an earlier release of STRIDEKEEPER.") +
                    "\r\n" + GetLocalString(7461, "Convert it to the STRIDEKEEPER 4.1 format before opening it."));
        s.releaseDatabase();
        s.markNoDatabase();
        return false;
    }
    // A database whose missing tables could not be created is not used ("Didn't create Database"
    // has been shown).
    if (!CreateMissingTables(s.db())) {
        s.markNoDatabase();
        return false;
    }
    restoreListsFromRecent();
    s.markOpen();
    SaveLastDatabase();
    s.notifyChange();
    return true;
}

void CloseCurrentDB() {
    Session& s = session();
    if (!s.hasDatabase()) return;
    s.releaseDatabase();
    s.markClosed();
}

namespace {

void readCodeList() {
    Session& s = session();
    if (!s.hasDatabase()) return;
    runStep("basUtil.LoadCodes", [&] {
        std::vector<CodeEntry> codes;
        auto st = s.db().query("SELECT Abbr, \"Desc\", Type FROM CODE ORDER BY Type, Abbr");
        while (st.step()) codes.push_back({st.text(0), st.text(1), st.integer(2)});
        s.codes = std::move(codes);
    });
}

void readTeamList() {
    Session& s = session();
    if (!s.hasDatabase()) return;
    runStep("basUtil.LoadTeams", [&] {
        std::vector<TeamEntry> teams;
        auto st = s.db().query("SELECT Team, TCode, TName, Short, TType FROM TEAM ORDER BY TCode");
        while (st.step()) teams.push_back({st.int64(0), st.text(1), st.text(2), st.text(3), st.text(4)});
        s.teams = std::move(teams);
    });
}

void reloadFavorite() {
    if (session().hasDatabase()) GetFavorites(session().db());
}

}  // namespace

void loadCodeList() {
    readCodeList();
    reloadFavorite();
}

void loadTeamList() {
    readTeamList();
    reloadFavorite();
}

void loadAfterOpen() {
    readCodeList();
    readTeamList();
    Session& s = session();
    if (!s.hasDatabase()) return;
    GetOptions(s.db());
    GetFavorites(s.db());
}

bool openDatabase(const std::filesystem::path& path) {
    StatusDuring status(GetLocalString(7105, "Opening Database..."));
    session().setPath(std::filesystem::absolute(path));
    if (!OpenLocalDB(false)) return false;
    RunStructureUpdate(session().db());
    status.change(GetLocalString(7106, "Applying Favorite Settings..."));
    loadAfterOpen();
    return true;
}

bool createDatabase(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        showMessage(GetLocalString(7107, "A file of that name exists already: ") + path.string());
        return false;
    }
    return CreateNewDatabase(std::filesystem::absolute(path)) && openDatabase(path);
}

bool openLastDatabase() {
    const auto recent = recentDatabases();
    std::error_code ec;
    if (recent.empty() || !std::filesystem::is_regular_file(recent.front().fullName, ec)) {
        session().markNoDatabase();
        return false;
    }
    return openDatabase(recent.front().fullName);
}

bool openRecentDatabase(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        showMessage(GetLocalString(7108, "That file no longer exists."));
        CloseCurrentDB();
        session().markNoDatabase();
        return false;
    }
    return openDatabase(path);
}

}  // namespace sk
