// entry set: an athlete's seed mark in one of a meet's entry events.

#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/domain/entries.h"
#include "core/domain/meet_targets.h"

namespace sk::cli {
namespace {

struct EntryArgs {
    std::string file;
    std::int64_t meet = 0, meetEvent = 0, athlete = 0;
    std::string seed;
};

bool setEntry(const EntryArgs& args) {
    Database& db = session().db();
    const auto target = entryTargetFor(db, args.meet, args.meetEvent, args.athlete);
    if (!target) return false;
    const auto seed = EnterTypedSeed(db, *target, args.seed);
    if (!seed) return false;
    printValue("entry", std::to_string(findEntry(db, *target).value_or(0)));
    printValue("score", std::to_string(seed->special == special::None ? seed->mark : 0));
    printValue("unit", seed->unit);
    printValue("timing", seed->timing);
    printValue("no_time", seed->special == special::None ? "no" : "yes");
    printValue("exhibition", seed->exhibition);
    printValue("text", seed->text);
    return true;
}

const Registration registration{"entry", [](CLI::App& app, Context& context) {
    auto* entry = app.add_subcommand("entry", "Entries of meet events");
    entry->require_subcommand(1);
    auto args = std::make_shared<EntryArgs>();
    auto* set = entry->add_subcommand("set", "Enter an athlete in an entry event with a seed mark");
    set->add_option("FILE", args->file, "The team database")->required();
    set->add_option("--meet", args->meet, "The meet's key")->required();
    set->add_option("--event", args->meetEvent, "The key of the meet's entry event")->required();
    set->add_option("--athlete", args->athlete, "The athlete's key (the relay team's for a relay)")->required();
    set->add_option("SEEDTEXT", args->seed, "The seed mark as typed (\"11.05\", \"5.20\", \"NT\", \"X12.10\")")
        ->required();
    set->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [args] { return setEntry(*args); });
    });
}};

}  // namespace
}  // namespace sk::cli
