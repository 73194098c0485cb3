// db create | open | info | repair: the Team database itself.

#include <iostream>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/open_database.h"
#include "core/app/repair_database.h"
#include "core/app/session.h"

namespace sk::cli {
namespace {

std::string layoutVersion(Database& db) {
    auto st = db.query("SELECT DbVersion FROM OPTIONS");
    return st.step() ? st.text(0) : std::string{};
}

void install(CLI::App& app, Context& context) {
    auto* db = app.add_subcommand("db", "Create, open, inspect or repair a team database");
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
            printValue("version", layoutVersion(database));
            const auto tables = database.tables();
            printValue("tables", std::to_string(tables.size()));
            std::cout << "table\trows\n";
            for (const auto& table : tables)
                std::cout << table << '\t' << database.scalarInt("SELECT count(*) FROM " + quoteName(table)).value_or(0)
                          << '\n';
            return true;
        });
    });

    auto* repair = db->add_subcommand("repair", "Clean up, compact and reopen a team database");
    repair->add_option("FILE", file, "The database file")->required();
    repair->callback([&context] { context.exitCode = withOpenDatabase(file, context, [] { return RepairDB(false); }); });
}

const Registration registration{"db", install};

}  // namespace
}  // namespace sk::cli
