#include "core/schema/system_database.h"

#include <exception>

#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"
#include "core/schema/add_field.h"
#include "core/schema/create_tables.h"
#include "core/schema/reference_files.h"

namespace sk::schema {
namespace {

std::vector<TableSpec> buildSystemTables() {
    // The recent list keeps full paths of up to 250 characters, and the names taken from them.
    return {
        {withFieldRule({"Country", {text("Code", 3), text("Name", 40)}, {{"ZID", {"Code"}, true, true}}}),
         "basSetup.CreateSysCountryTable"},
        {withFieldRule({"States", {text("Code", 3), text("Name", 40)}, {{"ZID", {"Code"}, true, true}}}),
         "basSetup.CreateSysStateTable"},
        {{"Settings",
          {text("FullName", 250), text("ShortName", 250), text("StandardFile", 8), longField("Record"), date("Date")},
          {}},
         "basSetup.CreateSysSettingsTable"},
        {{"Reminders", {date("LastUpdate"), boolean("DisableNetworkLogin")}, {}}, "basSetup.CreateSysReminderTable"},
    };
}

// Appends the code and name of every line of a reference file, inside one transaction so that a
// failed load leaves the table as it was.
LoadResult loadList(Database& db, std::string_view table, std::string_view fileName, bool emptyFirst) {
    const auto lines = readCsvFile(referenceFile(fileName));
    if (!lines) return LoadResult::FileMissing;
    try {
        Transaction transaction(db);
        if (emptyFirst) db.exec("DELETE FROM " + quoteName(table));
        auto insert = db.prepare("INSERT INTO " + quoteName(table) + " (Code, Name) VALUES (?, ?)");
        for (const auto& fields : *lines) {
            insert.reset();
            insert.bindAll(fields[0], fields.size() > 1 ? fields[1] : std::string{});
            insert.execute();
        }
        transaction.commit();
        return LoadResult::Loaded;
    } catch (const std::exception&) {
        return LoadResult::Failed;
    }
}

bool isEmpty(Database& db, std::string_view table) {
    return db.scalarInt("SELECT count(*) FROM " + quoteName(table)).value_or(0) == 0;
}

}  // namespace

const std::vector<TableSpec>& systemTables() {
    static const std::vector<TableSpec> tables = buildSystemTables();
    return tables;
}

LoadResult loadCountries(Database& systemDb) {
    const auto result = loadList(systemDb, "Country", kCountryFile, false);
    if (result == LoadResult::FileMissing) showMessage(GetLocalString(7220, "Required Country.txt file not found."));
    return result;
}

LoadResult loadStates(Database& systemDb) {
    const auto result = loadList(systemDb, "States", kStatesFile, true);
    if (result == LoadResult::FileMissing) showMessage(GetLocalString(7221, "Required States.txt file not found."));
    return result;
}

std::optional<Database> checkSystemDatabase() {
    ui().status(GetLocalString(7222, "Checking System Tables"));
    try {
        const auto home = paths::programHome();
        paths::ensureFolder(home);
        const auto file = home / kSystemDatabaseFile;
        std::error_code ec;
        Database db = std::filesystem::exists(file, ec) ? Database::open(file, "", OpenMode::Shared)
                                                        : Database::create(file, OpenMode::Shared);
        for (const auto& table : systemTables())
            if (!db.tableExists(table.def.name) && !createTable(db, table, {}))
                throw std::runtime_error("The system table " + table.def.name + " was not created.");
        AddField(db, "Reminders", FieldType::Boolean, "DisableNetworkLogin");
        if (isEmpty(db, "Country") && loadCountries(db) == LoadResult::Failed)
            showMessage(GetLocalString(7223, "Error loading Countries."));
        if (isEmpty(db, "States") && loadStates(db) == LoadResult::Failed)
            showMessage(GetLocalString(7224, "Error loading States."));
        return db;
    } catch (const std::exception&) {
        showMessage(GetLocalString(7225, "Error Checking System Tables"));
        return std::nullopt;
    }
}

}  // namespace sk::schema
