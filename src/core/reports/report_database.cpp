#include "core/reports/report_database.h"

#include <exception>

#include "core/app/paths.h"
#include "core/app/session.h"
#include "core/app/status_text.h"
#include "core/app/ui.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_tables.h"
#include "core/reports/scratch_table.h"
#include "core/schema/create_tables.h"
#include "core/schema/reference_files.h"

namespace sk::reports {
namespace {

void removeDatabaseFile(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    auto journal = file;
    journal += "-journal";
    std::error_code ec;
    std::filesystem::remove(journal, ec);
}

// Opens the file, or builds a new one when it is missing or cannot be opened. `created` tells
// which.
Database openOrCreate(const std::filesystem::path& file, bool& created) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        try {
            created = false;
            return Database::open(file, "", OpenMode::Exclusive);
        } catch (const DbError&) {
            // Damaged, held by another copy of the program, or not a database: nothing in it lasts.
            removeDatabaseFile(file);
        }
    }
    created = true;
    return Database::create(file, OpenMode::Exclusive);
}

bool createScratchTable(Database& db, const ReportTable& table) {
    try {
        Transaction transaction(db);
        db.createTable(table.def);
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        schema::showTableCreationProblem(table.description, e.what());
        return false;
    }
}

// Swaps a newly created file for its compacted copy and opens that.
Database compactNewFile(Database db) {
    const auto file = db.path();
    const auto compacted = file.parent_path() / kCompactedReportFile;
    removeDatabaseFile(compacted);
    db.compactInto(compacted);
    db.close();
    removeDatabaseFile(file);
    std::filesystem::rename(compacted, file);
    return Database::open(file, "", OpenMode::Exclusive);
}

}  // namespace

std::filesystem::path reportFolder() { return paths::programHome() / kReportFolder; }
std::filesystem::path reportDatabasePath() { return reportFolder() / kReportDatabaseFile; }

std::optional<Database> CheckReportTables(ReportDatabaseCheck* outcome) {
    const StatusDuring status(GetLocalString(12000, "Checking Report tables..."));
    ReportDatabaseCheck done;
    try {
        if (!paths::ensureFolder(reportFolder()))
            throw std::runtime_error("The folder cannot be created: " + reportFolder().string());
        bool created = false;
        Database db = openOrCreate(reportDatabasePath(), created);
        for (const auto& table : reportTables()) {
            if (db.tableExists(table.def.name) || !createScratchTable(db, table)) continue;
            done.createdTables.push_back(table.def.name);
            if (table.def.name == "IMPRULES") LoadImportRules(db);
        }
        if (created) {
            db = compactNewFile(std::move(db));
            done.compacted = true;
        }
        if (outcome) *outcome = std::move(done);
        return db;
    } catch (const std::exception&) {
        showMessage(GetLocalString(12001, "Error checking Report Tables"));
        return std::nullopt;
    }
}

bool LoadImportRules(Database& reportDb) {
    const auto lines = schema::readCsvFile(schema::referenceFile(kImportRulesFile));
    if (!lines) {
        showMessage(GetLocalString(12002, "Required skimprul.txt file not found."));
        return false;
    }
    Transaction transaction(reportDb);
    reportDb.exec("DELETE FROM IMPRULES");
    auto insert = reportDb.prepare("INSERT INTO IMPRULES (REASON, \"DESC\") VALUES (?, ?)");
    for (const auto& fields : *lines) {
        insert.reset();
        insert.bindAll(fields[0], fields.size() > 1 ? fields[1] : std::string{});
        insert.execute();
    }
    transaction.commit();
    return true;
}

void EmptyScratchTablesAtExit(Database& reportDb) {
    for (auto table : {"RATHINFO", "RMEETI", "RMEETR", "RELIGIBL", "RSPREAD"})
        if (reportDb.tableExists(table)) emptyScratchTable(reportDb, table);
}

bool ResetReportDatabase() {
    session().closeReportDb();
    std::error_code ec;
    std::filesystem::remove(reportFolder() / kOldReportFile, ec);
    return session().openReportDb();
}

}  // namespace sk::reports
