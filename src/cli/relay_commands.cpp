// relay add, relay-leg save: relay teams of a meet, and a runner's leg stored as a relay leg.

#include <memory>
#include <sstream>
#include <stdexcept>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/meet_targets.h"
#include "core/domain/relay_teams.h"
#include "core/domain/splits.h"
#include "core/i18n/local_string.h"

namespace sk::cli {
namespace {

// Options of relay add. entries picks the entry side of the event instead of the result side.
struct RelayArgs {
    std::string file, team, letter, legs;
    std::int64_t meet = 0, meetEvent = 0;
    bool entries = false;
};

// "12,0,15": the runners by leg, 0 for an open leg.
std::optional<std::vector<std::int64_t>> readLegs(const std::string& text) {
    std::vector<std::int64_t> legs;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        try {
            legs.push_back(std::stoll(part));
        } catch (const std::logic_error&) {
            showMessage(GetLocalString(13110, "The legs are athlete keys separated by commas: 12,15,0,18."));
            return std::nullopt;
        }
    }
    return legs;
}

bool addRelay(const RelayArgs& args) {
    Database& db = session().db();
    // Resolves the meet's event and the team code for the chosen side; if nothing is found the
    // command ends with exit 1.
    const auto chosen =
        relayEventTeamFor(db, args.entries ? EventSide::Entries : EventSide::Results, args.meet, args.meetEvent, args.team);
    if (!chosen) return false;
    const auto relay = AddRelayTeam(db, chosen->event, chosen->team, args.letter);
    if (!relay) return false;
    // Legs are optional. When given, they are parsed and set on the new relay, and a failure in
    // either step gives exit 1.
    if (!args.legs.empty()) {
        const auto legs = readLegs(args.legs);
        if (!legs || !SetRelayLegs(db, *relay, *legs)) return false;
    }
    // The new relay's key and its name are printed only after every step has succeeded.
    printValue("relay", std::to_string(*relay));
    printValue("name", relayTeamName(db, *relay));
    return true;
}

void installAdd(CLI::App& relay, Context& context) {
    auto args = std::make_shared<RelayArgs>();
    auto* add = relay.add_subcommand("add", "Add a relay team (team and letter) for a relay event of a meet");
    add->add_option("FILE", args->file, "The team database")->required();
    add->add_option("--meet", args->meet, "The meet's key")->required();
    add->add_option("--event", args->meetEvent, "The key of the meet's relay event")->required();
    add->add_option("--team", args->team, "The team's code")->required();
    add->add_option("--letter", args->letter, "The relay's letter, A to Z")->required();
    add->add_option("--legs", args->legs, "The runners' athlete keys by leg, separated by commas");
    add->add_flag("--entries", args->entries, "The event is an entry event");
    // The inner lambda captures the shared_ptr by value, keeping the parsed options alive for
    // addRelay.
    add->callback([args, &context] { context.exitCode = withOpenDatabase(args->file, context, [args] { return addRelay(*args); }); });
}

// Options of relay-leg save: the relay result, the leg number and that leg's distance.
struct LegArgs {
    std::string file;
    std::int64_t result = 0, distance = 0;
    int leg = 0;
};

void installLegSave(CLI::App& app, Context& context) {
    auto args = std::make_shared<LegArgs>();
    // Added to the top-level app rather than under relay, so the command reads relay-leg save.
    auto* leg = app.add_subcommand("relay-leg", "Relay legs: a runner's leg of a relay result");
    leg->require_subcommand(1);
    auto* save = leg->add_subcommand("save", "Store a leg's lap (from the result's splits) as the runner's relay leg");
    save->add_option("FILE", args->file, "The team database")->required();
    save->add_option("--result", args->result, "The relay result's key")->required();
    save->add_option("--leg", args->leg, "The leg, 1 to 8")->required()->check(CLI::Range(1, 8));
    save->add_option("--distance", args->distance, "The distance of the leg")->required();
    save->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [args] {
            SplitSheet sheet(session().db(), args->result);
            // The distance is set on the sheet before SaveRelayLeg is asked to store the leg. A
            // refused save gives exit 1; otherwise the leg's status is printed.
            sheet.setLegDistance(args->leg, args->distance);
            if (!sheet.SaveRelayLeg(args->leg)) return false;
            printValue("status", sheet.legStatus(args->leg));
            return true;
        });
    });
}

const Registration registration{"relay", [](CLI::App& app, Context& context) {
    auto* relay = app.add_subcommand("relay", "Relay teams of a meet");
    // Exactly one subcommand must follow relay. relay-leg is registered here as well, with its own
    // requirement of exactly one subcommand.
    relay->require_subcommand(1);
    installAdd(*relay, context);
    installLegSave(app, context);
}};

}  // namespace
}  // namespace sk::cli
