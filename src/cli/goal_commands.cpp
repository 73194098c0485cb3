// goal set | list: an athlete's goal marks, one per event, in the goal meet of their course.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/screens/goals.h"

namespace sk::cli {
namespace {

struct GoalArgs {
    std::string file;
    std::int64_t athlete = 0;
    int event = 0;
    long distance = 0;
    std::string unit = "M", mark;
    bool indoor = false;
};

// Looks up the athlete's Sex first, because goalEventFor takes it as part of the event it
// resolves. An athlete key with no ATHLETE row stops the command with a message before the goal
// meet is looked up. Each later step returns an empty value on failure and ends the command with
// false.
bool setGoal(const GoalArgs& args) {
    Database& db = session().db();
    auto athlete = db.query("SELECT Sex FROM ATHLETE WHERE Athlete = ?", args.athlete);
    if (!athlete.step()) {
        showMessage(GetLocalString(16104, "Choose an athlete and a goal event first."));
        return false;
    }
    // The course code passed is "I" for --indoor and "O" otherwise, so the goal is stored in the
    // goal meet of that course.
    const auto meet = GetGoalMeet(db, args.indoor ? "I" : "O");
    if (!meet) return false;
    // text(0) is the Sex column, the only column the query selects.
    const auto event = goalEventFor(db, *meet, {args.event, args.distance, args.unit, athlete.text(0)});
    if (!event) return false;
    // The typed mark text goes to SetGoal together with the hand-timing setting of the options.
    const auto goal = SetGoal(db, args.athlete, *event, args.mark, options().handTiming());
    if (!goal) return false;
    // Printed as name/value lines: the stored result, the event's name and the goal's display
    // text.
    printValue("result", std::to_string(goal->result));
    printValue("event", goal->event.name);
    printValue("goal", goal->text);
    return true;
}

// Prints a header, then one tab-separated row for each goal ListAthleteGoals returns. The best
// mark is looked up once per row with that goal's event. Always returns true, so an athlete
// without goals gets only the header line.
bool listGoals(const GoalArgs& args) {
    Database& db = session().db();
    std::cout << "event\tdistance\tsex\tname\tgoal\tbest\n";
    for (const auto& goal : ListAthleteGoals(db, args.athlete))
        std::cout << goal.event.event << '\t' << goal.event.distance << '\t' << goal.event.sex << '\t'
                  << goal.event.name << '\t' << goal.text << '\t' << bestMarkText(db, args.athlete, goal.event)
                  << '\n';
    return true;
}

// The goal command requires exactly one of set or list. Each subcommand owns its own shared
// GoalArgs, which CLI11 fills during parsing. The callback captures it, so it is still alive when
// the callback runs after parsing.
const Registration registration{"goal", [](CLI::App& app, Context& context) {
    auto* goal = app.add_subcommand("goal", "Set and list athletes' goal marks");
    goal->require_subcommand(1);

    auto set = std::make_shared<GoalArgs>();
    auto* setCommand = goal->add_subcommand("set", "Set an athlete's goal in an event (replaces an earlier one)");
    setCommand->add_option("FILE", set->file, "The team database")->required();
    setCommand->add_option("--athlete", set->athlete, "The athlete's key")->required();
    // CLI11 refuses event codes outside 1 to 32 before any database is opened.
    setCommand->add_option("--event", set->event, "Event code, 1 to 32")->required()->check(CLI::Range(1, 32));
    setCommand->add_option("--distance", set->distance, "Distance (0 for field events)")->required();
    setCommand->add_option("--unit", set->unit, "M metres (default) or E yards")->check(CLI::IsMember({"M", "E"}));
    setCommand->add_flag("--indoor", set->indoor, "An indoor goal (default outdoor)");
    setCommand->add_option("MARKTEXT", set->mark, "The goal as a result is typed")->required();
    setCommand->callback([set, &context] {
        // The exit code is whatever withOpenDatabase returns for the open-and-run of setGoal.
        context.exitCode = withOpenDatabase(set->file, context, [set] { return setGoal(*set); });
    });

    auto list = std::make_shared<GoalArgs>();
    auto* listCommand = goal->add_subcommand("list", "List an athlete's goals with the best mark in each event");
    listCommand->add_option("FILE", list->file, "The team database")->required();
    listCommand->add_option("--athlete", list->athlete, "The athlete's key")->required();
    listCommand->callback([list, &context] {
        context.exitCode = withOpenDatabase(list->file, context, [list] { return listGoals(*list); });
    });
}};

}  // namespace
}  // namespace sk::cli
