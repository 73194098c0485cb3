// athlete add | list | show: the athletes of a team database.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/date_option.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/screens/athlete_record.h"
#include "core/screens/team_record.h"

namespace sk::cli {
namespace {

struct AddArgs {
    std::string file, team, last, first, initial, sex, birth;
};

bool addAthlete(const AddArgs& args) {
    Database& db = session().db();
    const auto team = chooseTeamByCode(db, args.team);
    const auto birth = optionalDate(args.birth);
    if (!team || (birth && !acceptTypedDate(*birth))) return false;
    AthleteEditor editor(db);
    editor.startNew();
    editor.record.team = *team;
    editor.record.last = args.last;
    editor.record.first = args.first;
    editor.record.initial = args.initial;
    editor.record.sex = args.sex;
    editor.record.birth = birth;
    if (editor.save().status == AthleteSaveStatus::Refused) return false;
    printValue("athlete", std::to_string(*editor.record.key));
    return true;
}

void installAdd(CLI::App& athlete, Context& context) {
    auto args = std::make_shared<AddArgs>();
    auto* add = athlete.add_subcommand("add", "Add an athlete with the checks of the athlete window");
    add->add_option("FILE", args->file, "The database file")->required();
    add->add_option("--team", args->team, "The team's code")->required();
    add->add_option("--last", args->last, "Last name")->required();
    add->add_option("--first", args->first, "First name")->required();
    add->add_option("--initial", args->initial, "Middle initial");
    add->add_option("--sex", args->sex, "M or F")->required()->check(CLI::IsMember({"M", "F"}));
    add->add_option("--birth", args->birth, "Birth date, YYYY-MM-DD")->check(isoDate);
    add->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] { return addAthlete(*args); });
    });
}

void installList(CLI::App& athlete, Context& context) {
    auto file = std::make_shared<std::string>();
    auto* list = athlete.add_subcommand("list", "List the athletes by name");
    list->add_option("FILE", *file, "The database file")->required();
    list->callback([file, &context] {
        context.exitCode = withOpenDatabase(*file, context, [] {
            std::cout << "athlete\tlast\tfirst\tinitial\tsex\tteam\tbirth\n";
            for (const auto& a : listAthletes(session().db()))
                std::cout << a.key << '\t' << a.last << '\t' << a.first << '\t' << a.initial << '\t' << a.sex << '\t'
                          << a.teamCode << '\t' << dateText(a.birth) << '\n';
            return true;
        });
    });
}

void installShow(CLI::App& athlete, Context& context) {
    auto file = std::make_shared<std::string>();
    auto key = std::make_shared<std::int64_t>(0);
    auto* show = athlete.add_subcommand("show", "Show one athlete's record");
    show->add_option("FILE", *file, "The database file")->required();
    show->add_option("KEY", *key, "The athlete's key")->required();
    show->callback([file, key, &context] {
        context.exitCode = withOpenDatabase(*file, context, [&] {
            AthleteEditor editor(session().db());
            if (!editor.open(*key)) return false;
            const AthleteRecord& r = editor.record;
            printValue("athlete", std::to_string(*r.key));
            printValue("last", r.last);
            printValue("first", r.first);
            printValue("initial", r.initial);
            printValue("sex", r.sex);
            printValue("team", std::to_string(r.team));
            printValue("birth", dateText(r.birth));
            printValue("group", r.group);
            printValue("subgroup", r.subGroup);
            printValue("class", r.schoolYear);
            printValue("id", r.idNo);
            printValue("inactive", r.inactive ? "yes" : "no");
            printValue("city", r.contact.city);
            printValue("state", r.contact.state);
            return true;
        });
    });
}

const Registration registration{"athlete", [](CLI::App& app, Context& context) {
    auto* athlete = app.add_subcommand("athlete", "Add, list or show athletes");
    athlete->require_subcommand(1);
    installAdd(*athlete, context);
    installList(*athlete, context);
    installShow(*athlete, context);
}};

}  // namespace
}  // namespace sk::cli
