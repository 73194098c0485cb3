#include "core/schema/create_tables.h"

#include <exception>

#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/savepoint.h"
#include "core/i18n/local_string.h"
#include "core/schema/default_rows.h"

namespace sk::schema {
namespace {

void addStartingRows(Database& db, std::string_view table, StartingCodes codes) {
    if (sameName(table, "AGEGROUPS")) addAgeGroupRows(db);
    else if (sameName(table, "BRACKET")) addBracketRows(db);
    else if (sameName(table, "CODE")) codes == StartingCodes::BuiltIn ? addDefaultCodes(db) : addCodesFromFile(db);
    else if (sameName(table, "ATHREG")) addAthleteRegistrationRows(db);
    else if (sameName(table, "TMREG")) addTeamRegistrationRows(db);
    else if (sameName(table, "CUSTOMLAYOUTFIELDS")) addCustomLayoutFieldRows(db);
}

// Makes sure the meet events of the entries side carry their unique event-number index, which
// databases of older layouts may lack.
void ensureMeetEventIndex(Database& db) {
    constexpr std::string_view kTable = "MTEVENTE";
    if (db.indexExists(kTable, "MtEv")) return;
    const auto& indexes = teamTable(kTable).def.indexes;
    for (const auto& index : indexes)
        if (index.name == "MtEv") db.createIndex(kTable, index);
}

}  // namespace

bool createTable(Database& db, const TableSpec& spec, const std::function<void()>& fillRows, std::string* failure) {
    return runProcedure(spec.procedure, [&] {
        try {
            Savepoint work(db);
            db.createTable(spec.def);
            if (fillRows) fillRows();
            work.commit();
            return true;
        } catch (const std::exception& e) {
            if (failure) *failure = e.what();
            throw;
        }
    });
}

void showTableCreationProblem(std::string_view description, std::string_view failure) {
    showMessage(GetLocalString(7249, "Problem Creating the ") + std::string(description) +
                GetLocalString(7250, " Table") + "\r\n" + std::string(failure));
}

bool createTeamDatabaseTable(Database& db, std::string_view table, StartingCodes codes, std::string* failure) {
    const TableSpec& spec = teamTable(table);
    return createTable(db, spec, [&] { addStartingRows(db, spec.def.name, codes); }, failure);
}

}  // namespace sk::schema

namespace sk {

bool CreateMissingTables(Database& db) {
    for (const auto& table : schema::teamTables()) {
        const auto& name = table.def.name;
        if (!db.tableExists(name) &&
            !schema::createTeamDatabaseTable(db, name, schema::StartingCodes::FromCodesFile)) {
            showMessage(GetLocalString(7211, "Didn't create Database"));
            return false;
        }
        if (name == "MTEVENTE") runStep("basSetup.CreateMissingTables", [&] { schema::ensureMeetEventIndex(db); });
    }
    return true;
}

}  // namespace sk
