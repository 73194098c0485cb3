#include "core/schema/convert_database.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/error_report.h"
#include "core/app/open_database.h"
#include "core/app/paths.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database_file.h"
#include "core/domain/ranking.h"
#include "core/domain/standard_tables.h"
#include "core/i18n/local_string.h"
#include "core/schema/conversion_ladder.h"
#include "core/schema/create_tables.h"
#include "core/schema/file_archive.h"
#include "core/schema/layout_field_rows.h"
#include "core/schema/standard_list_table.h"
#include "core/schema/structure_update.h"
#include "core/schema/team_tables.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProcedure = "frmConvert.ConvertDatabase";

// The tables of the old database when it opens with the password and is a Team database.
std::optional<std::vector<std::string>> oldTables(const fs::path& old) {
    std::optional<std::vector<std::string>> tables;
    bool valid = !isForeignFile(old);
    if (valid && !runStep(kProcedure, [&] {
            auto db = Database::open(old, session().password(), OpenMode::Exclusive);
            valid = isTeamDatabase(db);
            tables = db.tables();
        }))
        return std::nullopt;
    if (!valid) {
        showMessage(GetLocalString(7475, "Not a valid STRIDEKEEPER Database."));
        return std::nullopt;
    }
    return tables;
}

bool confirmTarget(const fs::path& target) {
    std::error_code ec;
    if (!fs::exists(target, ec)) return true;
    return askYesNo(target.string() + GetLocalString(7470, " already exists.") + "\r\n" +
                    GetLocalString(7471, "Do you wish to overwrite it with this database ?"));
}

// Keeps the old database in its archive before anything else happens. An archive already there
// is replaced only when the person agrees; the conversion goes on either way.
bool archiveOldDatabase(const fs::path& old) {
    const auto zip = conversionArchivePath(old);
    std::error_code ec;
    if (fs::exists(zip, ec) &&
        !askYesNo(GetLocalString(7472, "You already have a backup of the older version of ") + databaseName(old) +
                  "\r\n" + GetLocalString(7473, "Do you want to replace that backup with this file ?")))
        return true;
    try {
        paths::ensureFolder(zip.parent_path());
        schema::archiveFile(old, zip);
        return true;
    } catch (const std::exception& e) {
        showMessage(GetLocalString(7474, "There was an error creating archive backup file.  Error: ") + e.what());
        return false;
    }
}

// Copies each table of the old database, with its own definition and every row.
bool copyTables(Database& db, const fs::path& old, const std::vector<std::string>& tables) {
    db.exec("ATTACH DATABASE ? AS old", old.string());
    bool copied = true;
    for (std::size_t i = 0; copied && i < tables.size(); ++i) {
        const std::string& table = tables[i];
        if (!ui().progress(GetLocalString(7476, "Converting Table ") + table, static_cast<long long>(i),
                           static_cast<long long>(tables.size()))) {
            copied = false;
            break;
        }
        try {
            std::string definition;
            {
                auto st = db.query("SELECT sql FROM old.sqlite_master WHERE type = 'table' AND name = ?", table);
                if (st.step()) definition = st.text(0);
            }
            // One statement only: the stored definition of a table.
            if (definition.empty()) throw std::runtime_error("No definition of " + table);
            db.prepare(definition).execute();
            db.exec("INSERT INTO main." + quoteName(table) + " SELECT * FROM old." + quoteName(table));
        } catch (const std::exception&) {
            showMessage(GetLocalString(7477, "Error converting table: ") + table);
            copied = false;
        }
    }
    db.exec("DETACH DATABASE old");
    return copied;
}

// The indexes of the current layout on every table (standard lists included) that has their fields.
void addIndexes(Database& db) {
    for (const auto& table : schema::teamTables())
        if (db.tableExists(table.def.name)) db.createMissingIndexes(table.def);
    for (const auto& table : standardListTables(db)) db.createMissingIndexes(schema::standardListTable(table));
}

// Builds the converted database in `file`; false (after saying why) when it cannot be completed.
bool buildConverted(const fs::path& file, const fs::path& old, const std::vector<std::string>& tables) {
    Database db;
    try {
        db = Database::create(file);
    } catch (const std::exception&) {
        showMessage(GetLocalString(7478, "Could not create SK 4.1 database."));
        return false;
    }
    if (!copyTables(db, old, tables)) return false;

    ui().status(GetLocalString(7479, "Adding Indexes"));
    if (!CreateMissingTables(db) || !runStep(kProcedure, [&] { addIndexes(db); })) return false;

    ui().status(GetLocalString(7480, "Bringing Database Up to Current Version"));
    if (!RunConversionLadder(db) || !RunStructureUpdate(db) || !ReRankAll(db)) return false;
    return runStep(kProcedure, [&] {
        db.exec("UPDATE OPTIONS SET BackupCheck = 7, UpdateCheck = 7");
        schema::correctLayoutFieldTexts(db);
        // Indexes over fields the upgrade has just added.
        addIndexes(db);
        db.changePassword("", session().password());
    });
}

}  // namespace

fs::path conversionArchivePath(const fs::path& oldDatabase) {
    return paths::dataFolder() / (databaseName(oldDatabase) + "_old.zip");
}

std::optional<fs::path> ConvertDatabase(const fs::path& oldDatabase, std::optional<fs::path> target) {
    const fs::path old = fs::absolute(oldDatabase);
    const fs::path converted = fs::absolute(target.value_or(paths::dataFolder() / (databaseName(old) + ".mdb")));
    Session& s = session();
    if (s.hasDatabase() && s.path() == old) CloseCurrentDB();

    const auto tables = oldTables(old);
    if (!tables || !confirmTarget(converted) || !archiveOldDatabase(old)) return std::nullopt;

    // The new database takes the target's place only once it is complete.
    fs::path building = converted;
    building += ".converting";
    std::error_code ec;
    fs::remove(building, ec);
    const bool built = paths::ensureFolder(converted.parent_path()) && buildConverted(building, old, *tables) &&
                       runStep(kProcedure, [&] { fs::rename(building, converted); });
    if (!built) {
        fs::remove(building, ec);
        return std::nullopt;
    }
    ui().status(GetLocalString(7481, "Done"));
    showMessage(databaseName(old) + GetLocalString(7482, " has been converted to the STRIDEKEEPER 4.1 format"), {},
                Icon::Information);
    return converted;
}

}  // namespace sk
