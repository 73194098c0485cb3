#include "core/app/repair_database.h"

#include "core/app/error_report.h"
#include "core/app/open_database.h"
#include "core/app/paths.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/salvage.h"
#include "core/domain/ranking.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_database.h"
#include "core/util/number_text.h"

namespace sk {
namespace {

constexpr std::string_view kRepairProcedure = "basUtil.RepairDB";
constexpr long long kSpareKilobytes = 1000;

// Statements that bring stray rows and flags in order before the file is compacted. Each failure
// goes to error reporting on its own; false when the person chose to leave.
bool cleanUp(Database& db) {
    const auto run = [&](std::string_view sql, auto... args) {
        return runStep(kRepairProcedure, [&] { db.exec(sql, args...); });
    };
    return run("UPDATE RESULT SET MARK_YD = ? WHERE EVENT = ?", "E", 3) &&
           run("UPDATE MTEVENT SET EVENT_YM = ? WHERE EVENT = ?", "E", 3) &&
           run("UPDATE MTEVENTE SET EVENT_YM = ? WHERE EVENT = ?", "E", 3) &&
           run("DELETE FROM RESULT WHERE I_R = ? AND NOT EXISTS "
               "(SELECT 1 FROM ATHLETE A WHERE A.Athlete = RESULT.ATHLETE)",
               "I") &&
           run("DELETE FROM ATHINFO WHERE NOT EXISTS (SELECT 1 FROM ATHLETE A WHERE A.Athlete = ATHINFO.Athlete)") &&
           run("DELETE FROM ATHRECR WHERE NOT EXISTS (SELECT 1 FROM ATHLETE A WHERE A.Athlete = ATHRECR.Athlete)") &&
           run("DELETE FROM ENTRY WHERE I_R = ? AND NOT EXISTS "
               "(SELECT 1 FROM ATHLETE A WHERE A.Athlete = ENTRY.Athlete)",
               "I") &&
           run("DELETE FROM RESULT WHERE TEAM NOT IN (SELECT DISTINCT TEAM.Team FROM TEAM)") &&
           // Keys that are right already are not written again, so that a second repair writes little.
           run("UPDATE RESULT SET SORT_ID = -ABS(SCORE) WHERE EVENT > ? AND (SORT_ID IS NULL OR SORT_ID <> -ABS(SCORE))",
               22);
}

// Moves `from` onto `to`, replacing it in one step. A compacted copy on another file system is
// first copied beside the database, so that the database file is never missing.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (!ec) return;
    auto staged = to;
    staged += ".new";
    std::filesystem::copy_file(from, staged, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(staged, to);
    std::filesystem::remove(from);
}

// Writes a compacted copy of the open database to `target` and checks it. A file the engine finds
// damaged cannot be compacted; what can still be read of it is rescued instead.
void compactInto(Session& s, const std::filesystem::path& target) {
    std::filesystem::remove(target);
    try {
        s.db().compactInto(target);
    } catch (const DbError& e) {
        if (e.kind() != DbErrorKind::Damaged) throw;
        s.releaseDatabase();
        std::filesystem::remove(target);
        salvageDatabase(s.path(), target);
    }
    auto copy = Database::open(target, s.password(), OpenMode::Exclusive);
    if (const auto problems = copy.quickCheck(); !problems.empty())
        throw DbError(DbErrorKind::Damaged, "The compacted copy is damaged: " + problems.front());
}

void showNotEnoughSpace(long long freeKilobytes, long long fileKilobytes, const std::filesystem::path& folder) {
    showMessage(GetLocalString(7110, "There are ") + withThousands(freeKilobytes) +
                GetLocalString(7111, " Kbytes of disk space left on ") + folder.string() + "\r\n\r\n" +
                GetLocalString(7112, "This operation will need at least ") + withThousands(fileKilobytes) +
                GetLocalString(7113, " Kbytes for temporary files.") + "\r\n\r\n" +
                GetLocalString(7114, "There is not enough extra disk space available to optimize/repair this database."));
}

}  // namespace

bool enoughSpaceToCompact(long long freeKilobytes, long long fileKilobytes) {
    return freeKilobytes - fileKilobytes >= kSpareKilobytes;
}

bool RepairDB(bool silent) {
    return RepairDB(silent, [](const std::filesystem::path& folder) { return std::filesystem::space(folder).available; });
}

bool RepairDB(bool silent, const FreeSpaceProbe& freeSpace) {
    Session& s = session();
    if (!s.hasDatabase()) return false;
    if (!silent) ui().status(GetLocalString(7115, "Repairing Database..."));
    if (!cleanUp(s.db())) return false;

    const auto path = s.path();
    const auto home = paths::programHome();
    long long freeKilobytes = 0, fileKilobytes = 0;
    if (!runStep(kRepairProcedure, [&] {
            paths::ensureFolder(home);
            freeKilobytes = static_cast<long long>(freeSpace(home) / 1024);
            fileKilobytes = static_cast<long long>(std::filesystem::file_size(path) / 1024);
        }))
        return false;
    if (!enoughSpaceToCompact(freeKilobytes, fileKilobytes)) {
        showNotEnoughSpace(freeKilobytes, fileKilobytes, home);
        return false;
    }

    const auto compacted = home / "TFNEWDB.mdb";
    const bool swapped = runStep(kRepairProcedure, [&] {
        compactInto(s, compacted);
        CloseCurrentDB();
        replaceFile(compacted, path);
    });
    if (!swapped) {
        std::error_code ec;
        std::filesystem::remove(compacted, ec);
        // A damaged file was let go for its rescue; the person gets it back as it was.
        if (!s.hasDatabase()) OpenLocalDB(false);
        return false;
    }

    reports::ResetReportDatabase();
    if (!silent) ui().status(GetLocalString(7116, "Opening Files..."));
    if (!OpenLocalDB(true)) return false;
    loadAfterOpen();
    if (!ReRankAll(s.db(), !silent)) return false;
    showMessage(GetLocalString(7117, "Database Optimization Completed."), {}, Icon::Information);
    return true;
}

}  // namespace sk
