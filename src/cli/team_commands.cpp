// team add | list: the teams of a team database.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/screens/team_record.h"

namespace sk::cli {
namespace {

struct AddArgs {
    std::string file, code, name, type;
};

void installAdd(CLI::App& team, Context& context) {
    auto args = std::make_shared<AddArgs>();
    auto* add = team.add_subcommand("add", "Add a team with the checks of the team window");
    add->add_option("FILE", args->file, "The database file")->required();
    add->add_option("--code", args->code, "Team code (abbreviation)")->required();
    add->add_option("--name", args->name, "Team name")->required();
    add->add_option("--type", args->type, "AGE for an age-group club, SCH for a school")
        ->check(CLI::IsMember({"AGE", "SCH"}));
    add->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            TeamEditor editor(session().db());
            editor.startNew();
            editor.record.code = args->code;
            editor.record.name = args->name;
            if (!args->type.empty()) editor.record.type = args->type;
            if (editor.save() == TeamSaveStatus::Refused) return false;
            printValue("team", std::to_string(*editor.record.key));
            return true;
        });
    });
}

void installList(CLI::App& team, Context& context) {
    auto file = std::make_shared<std::string>();
    auto* list = team.add_subcommand("list", "List the teams by code");
    list->add_option("FILE", *file, "The database file")->required();
    list->callback([file, &context] {
        context.exitCode = withOpenDatabase(*file, context, [] {
            std::cout << "team\tcode\tname\ttype\n";
            for (const auto& t : session().teams)
                std::cout << t.team << '\t' << t.code << '\t' << t.name << '\t' << t.type << '\n';
            return true;
        });
    });
}

const Registration registration{"team", [](CLI::App& app, Context& context) {
    auto* team = app.add_subcommand("team", "Add or list teams");
    team->require_subcommand(1);
    installAdd(*team, context);
    installList(*team, context);
}};

}  // namespace
}  // namespace sk::cli
