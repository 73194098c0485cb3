// best: an athlete's best mark in an event, as the entry screens offer it for a seed.

#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/domain/best_marks.h"
#include "core/domain/marks.h"

namespace sk::cli {
namespace {

struct BestArgs {
    std::string file;
    std::int64_t athlete = 0, meet = 0;
    int event = 0;
    long distance = 0;
    std::string unit = "M", note;
};

bool printBest(const BestArgs& args) {
    Database& db = session().db();
    const auto restriction = args.meet > 0 ? seedRestriction(db, args.meet) : BestRestriction{};
    const auto best = GetBest(db, args.athlete, args.distance, args.event, args.unit, args.note, restriction);
    printValue("found", best.found() ? "yes" : "no");
    printValue("score", std::to_string(best.score));
    printValue("text", best.found() ? FormatMark(best.score, args.event, best.unit) : "");
    printValue("unit", best.unit);
    printValue("timing", best.timing);
    printValue("sort_id", std::to_string(best.sortId));
    printValue("meet", std::to_string(best.meet));
    return true;
}

const Registration registration{"best", [](CLI::App& app, Context& context) {
    auto args = std::make_shared<BestArgs>();
    auto* best = app.add_subcommand("best", "Print an athlete's best mark in an event");
    best->add_option("FILE", args->file, "The team database")->required();
    best->add_option("--athlete", args->athlete, "The athlete's key")->required();
    best->add_option("--event", args->event, "Event code, 1 to 32")->required()->check(CLI::Range(1, 32));
    best->add_option("--distance", args->distance, "Distance (0 for field events)")->required();
    best->add_option("--unit", args->unit, "M metres (default) or E yards")->check(CLI::IsMember({"M", "E"}));
    best->add_option("--note", args->note, "The event note (\"Indoor\")");
    best->add_option("--meet", args->meet, "Only the results that count for this meet's seeds");
    best->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [args] { return printBest(*args); });
    });
}};

}  // namespace
}  // namespace sk::cli
