// entry set | heat | lane | relay-runner | best-relay: an athlete's entry in one of a meet's entry
// events, with its seed mark, heat and lane, and the runners of relay entries.

#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/domain/entries.h"
#include "core/app/options.h"
#include "core/domain/meet_targets.h"
#include "core/domain/relay_entries.h"
#include "core/screens/event_entries.h"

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

void entryOptions(CLI::App* command, EntryArgs& args) {
    command->add_option("FILE", args.file, "The team database")->required();
    command->add_option("--meet", args.meet, "The meet's key")->required();
    command->add_option("--event", args.meetEvent, "The key of the meet's entry event")->required();
    command->add_option("--athlete", args.athlete, "The athlete's key (the relay team's for a relay)")->required();
}

void installHeatAndLane(CLI::App& entry, Context& context) {
    for (const bool heat : {true, false}) {
        auto args = std::make_shared<EntryArgs>();
        auto number = std::make_shared<int>(0);
        auto* command = entry.add_subcommand(heat ? "heat" : "lane", heat ? "Set an entry's heat" : "Set an entry's lane");
        entryOptions(command, *args);
        command->add_option("N", *number, heat ? "The heat" : "The lane")->required()->check(CLI::Range(0, 255));
        command->callback([args, number, heat, &context] {
            context.exitCode = withOpenDatabase(args->file, context, [args, number, heat] {
                Database& db = session().db();
                const auto target = entryTargetFor(db, args->meet, args->meetEvent, args->athlete);
                return target && (heat ? UpdateEntryHeat(db, *target, *number) : UpdateEntryLane(db, *target, *number));
            });
        });
    }
}

struct RunnerArgs {
    std::string file;
    std::int64_t relay = 0, meetEvent = 0, athlete = 0;
    int leg = 0;
};

void installRelayRunner(CLI::App& entry, Context& context) {
    auto* runner = entry.add_subcommand("relay-runner", "The runners of a relay team's entry");
    runner->require_subcommand(1);
    auto addArgs = std::make_shared<RunnerArgs>();
    auto* add = runner->add_subcommand("add", "Put an athlete on a leg of a relay entry, or among its alternates");
    add->add_option("FILE", addArgs->file, "The team database")->required();
    add->add_option("--relay", addArgs->relay, "The relay team's key")->required();
    add->add_option("--event", addArgs->meetEvent, "The key of the meet's relay entry event")->required();
    add->add_option("--athlete", addArgs->athlete, "The athlete's key")->required();
    add->add_option("--leg", addArgs->leg, "The leg, 1 to 8; 0 (default) an alternate")->check(CLI::Range(0, 8));
    add->callback([addArgs, &context] {
        context.exitCode = withOpenDatabase(addArgs->file, context, [addArgs] {
            return AddRelayRunner(session().db(), addArgs->relay, addArgs->meetEvent, addArgs->leg, addArgs->athlete);
        });
    });
    auto removeArgs = std::make_shared<RunnerArgs>();
    auto* remove = runner->add_subcommand("remove", "Take an athlete off a relay entry");
    remove->add_option("FILE", removeArgs->file, "The team database")->required();
    remove->add_option("--relay", removeArgs->relay, "The relay team's key")->required();
    remove->add_option("--event", removeArgs->meetEvent, "The key of the meet's relay entry event")->required();
    remove->add_option("--athlete", removeArgs->athlete, "The athlete's key")->required();
    remove->callback([removeArgs, &context] {
        context.exitCode = withOpenDatabase(removeArgs->file, context, [removeArgs] {
            return RemoveRelayRunner(session().db(), removeArgs->relay, removeArgs->meetEvent, removeArgs->athlete);
        });
    });
}

struct BestRelayArgs {
    std::string file, team;
    std::int64_t meet = 0, meetEvent = 0, relay = 0;
};

// The team's athletes the relay event is open to, the fastest over a leg first; with a relay team,
// they are put on its legs in that order.
bool bestRelay(const BestRelayArgs& args) {
    Database& db = session().db();
    const auto chosen = relayEventTeamFor(db, EventSide::Entries, args.meet, args.meetEvent, args.team);
    if (!chosen) return false;
    const auto runners = bestRelayOfTeam(db, chosen->event, chosen->team, options().dashDistance);
    if (!runners || (args.relay > 0 && !PutRelayRunnersOnLegs(db, args.relay, args.meetEvent, *runners))) return false;
    std::string list;
    for (const auto runner : *runners) list += (list.empty() ? "" : ",") + std::to_string(runner);
    printValue("runners", list);
    return true;
}

void installBestRelay(CLI::App& entry, Context& context) {
    auto args = std::make_shared<BestRelayArgs>();
    auto* best = entry.add_subcommand("best-relay", "Build the best relay of a team from its runners' best legs");
    best->add_option("FILE", args->file, "The team database")->required();
    best->add_option("--meet", args->meet, "The meet's key")->required();
    best->add_option("--event", args->meetEvent, "The key of the meet's relay entry event")->required();
    best->add_option("--team", args->team, "The team's code")->required();
    best->add_option("--relay", args->relay, "The relay team whose legs the runners are put on");
    best->callback([args, &context] { context.exitCode = withOpenDatabase(args->file, context, [args] { return bestRelay(*args); }); });
}

const Registration registration{"entry", [](CLI::App& app, Context& context) {
    auto* entry = app.add_subcommand("entry", "Entries of meet events");
    entry->require_subcommand(1);
    auto args = std::make_shared<EntryArgs>();
    auto* set = entry->add_subcommand("set", "Enter an athlete in an entry event with a seed mark");
    entryOptions(set, *args);
    set->add_option("SEEDTEXT", args->seed, "The seed mark as typed (\"11.05\", \"5.20\", \"NT\", \"X12.10\")")
        ->required();
    set->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [args] { return setEntry(*args); });
    });
    installHeatAndLane(*entry, context);
    installRelayRunner(*entry, context);
    installBestRelay(*entry, context);
}};

}  // namespace
}  // namespace sk::cli
