// event distance | list: event names and distance texts, and the events of a meet.

#include <memory>

#include "cli/command_registry.h"
#include "core/domain/event_codes.h"

namespace sk::cli {
namespace {

struct DistanceArgs {
    int event = 0;
    long distance = 0;
    std::string unit = "M";
    int legs = 4;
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

const Registration registration{"event", [](CLI::App& app, Context&) {
    auto* event = app.add_subcommand("event", "Events: distance texts and the events of a meet");
    event->require_subcommand(1);
    installDistance(*event);
}};

}  // namespace
}  // namespace sk::cli
