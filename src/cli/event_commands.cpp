// event distance | list: event names and distance texts, and the events of a meet.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/domain/meet_events.h"
#include "core/i18n/local_string.h"

namespace sk::cli {
namespace {

struct DistanceArgs {
    int event = 0;
    long distance = 0;
    std::string unit = "M";
    int legs = 4;
};

struct ListArgs {
    std::string file;
    std::int64_t meet = 0;
    bool entries = false;
};

void installDistance(CLI::App& event) {
    auto args = std::make_shared<DistanceArgs>();
    auto* distance = event.add_subcommand("distance", "Print the distance text and name of an event");
    distance->add_option("--event", args->event, "Event code, 1 to 32")->required()->check(CLI::Range(1, 32));
    distance->add_option("--distance", args->distance, "Stored distance (tenths of a mile for the Mile Run)")->required();
    distance->add_option("--unit", args->unit, "M metres (default) or E yards")->check(CLI::IsMember({"M", "E"}));
    distance->add_option("--legs", args->legs, "Runners in a relay (default 4)")->check(CLI::Range(0, 8));
    distance->callback([args] {
        printValue("text", FormatEventDistance(args->distance, args->event, args->unit, args->legs));
        printValue("name", eventName(args->event));
    });
}

bool printEvents(const ListArgs& args) {
    Database& db = session().db();
    const auto meet = loadMeetFacts(db, args.meet);
    if (!meet) {
        showMessage(GetLocalString(8630, "That meet does not exist."));
        return false;
    }
    std::cout << "event\tkey\tdistance\tname\tsex\tage\tnote\tkind\tunit\tcombined\n";
    for (const auto& row : loadMeetEvents(db, args.entries ? EventSide::Entries : EventSide::Results, args.meet))
        std::cout << row.numberText() << '\t' << row.key << '\t'
                  << FormatEventDistance(row.distance, row.event, row.unit, row.athletesInRelay) << '\t'
                  << eventName(row.event) << '\t' << row.sex << '\t' << eventAgeText(row, meet->grouping()) << '\t'
                  << row.note << '\t' << row.kind << '\t' << row.unit << '\t' << row.multiEventId << '\n';
    return true;
}

void installList(CLI::App& event, Context& context) {
    auto args = std::make_shared<ListArgs>();
    auto* list = event.add_subcommand("list", "Print the events of a meet, one line each");
    list->add_option("MEETFILE", args->file, "The team database")->required();
    list->add_option("--meet", args->meet, "The meet's key")->required();
    list->add_flag("--entries", args->entries, "The meet's entry events instead of its result events");
    list->callback([args, &context] { context.exitCode = withOpenDatabase(args->file, context, [args] { return printEvents(*args); }); });
}

const Registration registration{"event", [](CLI::App& app, Context& context) {
    auto* event = app.add_subcommand("event", "Events: distance texts and the events of a meet");
    event->require_subcommand(1);
    installDistance(*event);
    installList(*event, context);
}};

}  // namespace
}  // namespace sk::cli
