// db create | open | info | convert | repair: the Team database itself.

#include <iostream>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/open_database.h"
#include "core/app/repair_database.h"
#include "core/app/session.h"
#include "core/schema/convert_database.h"
#include "core/schema/layout_version.h"

namespace sk::cli {
namespace {

void install(CLI::App& app, Context& context) {
    auto* db = app.add_subcommand("db", "Create, open, inspect, convert or repair a team database");
    db->require_subcommand(1);
    static std::string file;

    auto* create = db->add_subcommand("create", "Create a new team database and open it once");
    create->add_option("FILE", file, "The new database file")->required();
    create->callback([&context] {
        session().setPassword(context.password);
        const bool created = createDatabase(file);
        if (created) printValue("database", session().path().string());
        CloseCurrentDB();
        context.exitCode = created ? 0 : 1;
    });

    auto* open = db->add_subcommand("open", "Open a team database the way the desktop program does");
    open->add_option("FILE", file, "The database file")->required();
    open->callback([&context] {
        context.exitCode = withOpenDatabase(file, context, [] {
            printValue("database", session().path().string());
            printValue("name", session().name());
            return true;
        });
    });

    auto* info = db->add_subcommand("info", "Show a team database's layout version, tables and row counts");
    info->add_option("FILE", file, "The database file")->required();
    info->callback([&context] {
        context.exitCode = withOpenDatabase(file, context, [] {
            Database& database = session().db();
            printValue("database", session().path().string());
            printValue("version", ReadLayoutVersion(database));
            const auto tables = database.tables();
            printValue("tables", std::to_string(tables.size()));
            std::cout << "table\trows\n";
            for (const auto& table : tables)
                std::cout << table << '\t' << database.scalarInt("SELECT count(*) FROM " + quoteName(table)).value_or(0)
                          << '\n';
            return true;
        });
    });

    static std::string converted;
    auto* convert = db->add_subcommand("convert", "Convert a team database of an earlier release to the current format");
    convert->add_option("OLD", file, "The database of the earlier release")->required();
    convert->add_option("NEW", converted, "Where the converted database goes (default: the data folder)");
    convert->callback([&context] {
        session().setPassword(context.password);
        const auto result =
            ConvertDatabase(file, converted.empty() ? std::nullopt : std::optional<std::filesystem::path>(converted));
        if (result) printValue("database", result->string());
        context.exitCode = result ? 0 : 1;
    });

    auto* repair = db->add_subcommand("repair", "Clean up, compact and reopen a team database");
    repair->add_option("FILE", file, "The database file")->required();
    repair->callback([&context] { context.exitCode = withOpenDatabase(file, context, [] { return RepairDB(false); }); });
}

const Registration registration{"db", install};

}  // namespace
}  // namespace sk::cli
