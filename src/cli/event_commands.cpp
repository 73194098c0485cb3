// event distance | list | add | defaults: event names and distance texts, and the events of a meet.

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/app/options.h"
#include "core/domain/division_store.h"
#include "core/domain/event_codes.h"
#include "core/domain/event_setup.h"
#include "core/domain/meet_event_rules.h"
#include "core/domain/meet_events.h"
#include "core/util/text.h"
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

struct AddArgs {
    std::string file;
    std::int64_t meet = 0;
    int event = 0;
    long distance = 0;
    std::string unit = "M", sex, age, division, note, number;
    bool relay = false, entries = false;
};

std::optional<MeetFacts> meetOrRefuse(Database& db, std::int64_t meet) {
    auto facts = loadMeetFacts(db, meet);
    if (!facts) showMessage(GetLocalString(8630, "That meet does not exist."));
    return facts;
}

// "12" or "12A"; without a number, the one after the meet's last event.
bool readNumber(Database& db, EventSide side, const AddArgs& args, MeetEvent& row) {
    if (args.number.empty()) {
        int last = 0;
        for (const auto& ev : loadMeetEvents(db, side, args.meet)) last = std::max(last, ev.number);
        row.number = last + 1;
        return true;
    }
    const auto digits = args.number.find_first_not_of("0123456789");
    const std::string letter = digits == std::string::npos ? std::string() : args.number.substr(digits);
    if (digits == 0 || letter.size() > 1) {
        showMessage(GetLocalString(13100, "An event number is a number with at most one letter after it: 12 or 12A."));
        return false;
    }
    row.number = std::stoi(args.number.substr(0, digits));
    row.letter = upperCased(letter);
    return true;
}

bool addEvent(const AddArgs& args) {
    Database& db = session().db();
    if (!meetOrRefuse(db, args.meet)) return false;
    const EventSide side = args.entries ? EventSide::Entries : EventSide::Results;
    MeetEvent row;
    row.meet = args.meet;
    row.event = args.event;
    row.distance = args.distance;
    row.unit = args.unit;
    row.sex = args.sex;
    row.note = args.note;
    row.kind = args.relay ? "R" : "I";
    row.loHi = 99;
    if (!readNumber(db, side, args, row)) return false;
    if (!args.age.empty()) {
        const auto dash = args.age.find('-');
        try {
            row.loHi = makeLoHi(std::stoi(args.age.substr(0, dash)),
                                dash == std::string::npos ? 99 : std::stoi(args.age.substr(dash + 1)));
        } catch (const std::logic_error&) {
            showMessage(GetLocalString(13101, "An age range is written LOW-HIGH, for example 13-14."));
            return false;
        }
    }
    if (!args.division.empty()) {
        const auto divisions = loadDivisions(db);
        const auto found = std::find_if(divisions.begin(), divisions.end(),
                                        [&](const Division& d) { return sameName(d.abbr, args.division); });
        if (found == divisions.end()) {
            showMessage(GetLocalString(13102, "There is no division with that abbreviation."));
            return false;
        }
        row.division = found->abbr;
        row.bracket = found->number;
    }
    const auto outcome = SaveEvent(db, side, row, options().dashDistance);
    if (!outcome.saved) return false;
    printValue("event", std::to_string(outcome.key));
    return true;
}

void installAdd(CLI::App& event, Context& context) {
    auto args = std::make_shared<AddArgs>();
    auto* add = event.add_subcommand("add", "Add a result event (or an entry event) to a meet");
    add->add_option("FILE", args->file, "The team database")->required();
    add->add_option("--meet", args->meet, "The meet's key")->required();
    add->add_option("--event", args->event, "Event code, 1 to 32")->required()->check(CLI::Range(1, 32));
    add->add_option("--distance", args->distance, "Distance (0 for a field or points event)");
    add->add_option("--unit", args->unit, "M metres (default) or E yards")->check(CLI::IsMember({"M", "E"}));
    add->add_option("--sex", args->sex, "M or F")->required()->check(CLI::IsMember({"M", "F"}));
    auto* age = add->add_option("--age", args->age, "Age range LOW-HIGH (default open)");
    add->add_option("--division", args->division, "The division's abbreviation")->excludes(age);
    add->add_option("--note", args->note, "The event's note");
    add->add_flag("--relay", args->relay, "A relay event");
    add->add_flag("--entries", args->entries, "An entry event instead of a result event");
    add->add_option("--number", args->number, "The event number, with a letter for a sub-event (12, 12A)");
    add->callback([args, &context] { context.exitCode = withOpenDatabase(args->file, context, [args] { return addEvent(*args); }); });
}

void installDefaults(CLI::App& event, Context& context) {
    auto args = std::make_shared<ListArgs>();
    auto* defaults = event.add_subcommand("defaults", "Load the default events into a meet without events");
    defaults->add_option("FILE", args->file, "The team database")->required();
    defaults->add_option("--meet", args->meet, "The meet's key")->required();
    defaults->add_flag("--entries", args->entries, "The meet's entry events instead of its result events");
    defaults->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [args] {
            Database& db = session().db();
            const auto facts = meetOrRefuse(db, args->meet);
            if (!facts) return false;
            const EventSide side = args->entries ? EventSide::Entries : EventSide::Results;
            if (!loadMeetEvents(db, side, args->meet).empty()) {
                showMessage(GetLocalString(11568, "The default events can only be loaded into a meet without events."));
                return false;
            }
            printValue("added", std::to_string(LoadDefaultEvents(db, args->meet, side, facts->indoor,
                                                                 options().dashDistance)));
            return true;
        });
    });
}

const Registration registration{"event", [](CLI::App& app, Context& context) {
    auto* event = app.add_subcommand("event", "Events: distance texts and the events of a meet");
    event->require_subcommand(1);
    installDistance(*event);
    installList(*event, context);
    installAdd(*event, context);
    installDefaults(*event, context);
}};

}  // namespace
}  // namespace sk::cli
