#include "core/schema/new_database.h"

#include <exception>

#include "core/app/error_report.h"
#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"
#include "core/schema/create_tables.h"

namespace sk {
namespace {

// The tables of a new file, in the order they are created.
constexpr std::string_view kNewDatabaseTables[] = {
    "AGEGROUPS", "ATHINFO", "ATHLETE", "ATHRECR",  "BRACKET", "CODE",    "ENTRY",  "ESPLITS", "JOURNAL", "MEET",
    "MTEVENT",   "MTEVENTE", "OPTIONS", "RECNAME", "RELAY",   "RESULT",  "SPLITS", "STDNAME", "TEAM",    "FAVORITES",
};

// The name a table goes by in the message about its failed creation.
std::string displayName(std::string_view table) {
    if (table == "AGEGROUPS") return GetLocalString(7230, "Age Group Table");
    if (table == "ATHINFO") return GetLocalString(7231, "Athlete Information");
    if (table == "ATHLETE") return GetLocalString(7232, "Athlete");
    if (table == "ATHRECR") return GetLocalString(7233, "Athlete Recruiting");
    if (table == "CODE") return GetLocalString(7234, "Code");
    if (table == "ENTRY") return GetLocalString(7235, "Entry");
    if (table == "ESPLITS") return GetLocalString(7236, "Entry Splits");
    if (table == "JOURNAL") return GetLocalString(7237, "Journal");
    if (table == "MEET") return GetLocalString(7238, "Meet");
    if (table == "MTEVENT") return GetLocalString(7239, "Meet Event");
    if (table == "MTEVENTE") return GetLocalString(7240, "Meet Event E");
    if (table == "OPTIONS") return GetLocalString(7241, "Options");
    if (table == "RECNAME") return GetLocalString(7242, "Record Name");
    if (table == "RELAY") return GetLocalString(7243, "Relay");
    if (table == "RESULT") return GetLocalString(7244, "Result");
    if (table == "SPLITS") return GetLocalString(7245, "Splits");
    if (table == "STDNAME") return GetLocalString(7246, "Standard Name");
    if (table == "TEAM") return GetLocalString(7247, "Team");
    if (table == "FAVORITES") return GetLocalString(7248, "Favorites");
    return GetLocalString(7251, "Bracket");
}

}  // namespace

bool CreateNewDatabase(const std::filesystem::path& path) {
    Database db;
    if (!runStep("basSetup.CreateNewDatabase", [&] { db = Database::create(path); })) return false;
    if (!db.isOpen()) return false;

    {
        // Every table in one transaction: the engine writes the new file once instead of once per
        // table, and a table that fails takes the others back with it.
        Transaction creation(db);
        for (auto table : kNewDatabaseTables) {
            std::string failure;
            if (!schema::createTeamDatabaseTable(db, table, schema::StartingCodes::BuiltIn, &failure)) {
                schema::showTableCreationProblem(displayName(table), failure);
                return false;
            }
        }
        creation.commit();
    }

    Session& s = session();
    CloseCurrentDB();
    s.setPath(path);
    const std::string password = s.password();
    return runStep("basSetup.CreateNewDatabase", [&] {
        db.close();
        {
            auto unprotected = Database::open(path, "", OpenMode::Exclusive);
            unprotected.changePassword("", password);
        }
        s.attach(Database::open(path, password, OpenMode::Exclusive));
    }) && s.hasDatabase();
}

}  // namespace sk
