// coach add | list: the coaches of a team.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/screens/coach_record.h"
#include "core/screens/team_record.h"

namespace sk::cli {
namespace {

struct AddArgs {
    std::string file, team, last, first;
    bool primaryMen = false, primaryWomen = false;
};

void installAdd(CLI::App& coach, Context& context) {
    auto args = std::make_shared<AddArgs>();
    auto* add = coach.add_subcommand("add", "Add a coach to a team with the checks of the coach window");
    add->add_option("FILE", args->file, "The database file")->required();
    add->add_option("--team", args->team, "The team's code")->required();
    add->add_option("--last", args->last, "Last name")->required();
    add->add_option("--first", args->first, "First name");
    add->add_flag("--primary-men", args->primaryMen, "Primary head coach for the men");
    add->add_flag("--primary-women", args->primaryWomen, "Primary head coach for the women");
    add->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            Database& db = session().db();
            const auto team = chooseTeamByCode(db, args->team);
            if (!team) return false;
            CoachEditor editor(db);
            editor.startNew(*team);
            editor.record.lastName = args->last;
            editor.record.firstName = args->first;
            editor.record.primaryMale = args->primaryMen;
            editor.record.primaryFemale = args->primaryWomen;
            if (!editor.save()) return false;
            printValue("coach", std::to_string(*editor.record.key));
            return true;
        });
    });
}

void installList(CLI::App& coach, Context& context) {
    auto args = std::make_shared<AddArgs>();
    auto* list = coach.add_subcommand("list", "List a team's coaches by name");
    list->add_option("FILE", args->file, "The database file")->required();
    list->add_option("--team", args->team, "The team's code")->required();
    list->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            Database& db = session().db();
            const auto team = chooseTeamByCode(db, args->team);
            if (!team) return false;
            std::cout << "coach\tlast\tfirst\tprimary\tcoaches\n";
            for (const auto& c : ListCoaches(db, *team))
                std::cout << *c.key << '\t' << c.lastName << '\t' << c.firstName << '\t' << primaryForText(c) << '\t'
                          << coachForText(c) << '\n';
            return true;
        });
    });
}

const Registration registration{"coach", [](CLI::App& app, Context& context) {
    auto* coach = app.add_subcommand("coach", "Add or list a team's coaches");
    coach->require_subcommand(1);
    installAdd(*coach, context);
    installList(*coach, context);
}};

}  // namespace
}  // namespace sk::cli
