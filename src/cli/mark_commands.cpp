// mark parse | format | convert: reading, showing and converting performances.

#include <memory>
#include <optional>

#include "cli/command_registry.h"
#include "core/app/error_report.h"
#include "core/domain/event_codes.h"
#include "core/domain/marks.h"

namespace sk::cli {
namespace {

// distance is optional so that a missing --distance can be told apart from an explicit 0. event
// defaults to 1.
struct ParseArgs {
    int event = 1;
    std::optional<int> distance;
    std::string unit = "M";
    std::string text;
};

// Shared by format and convert. For convert, unit is filled from --from.
struct FormatArgs {
    int event = 0;
    std::string unit = "M";
    Mark mark = 0;
};

// Without --distance, a race event is read as a 100 m race and any other event as a field or
// points event.
int defaultDistance(int event) { return needsDistance(event) ? 100 : 0; }

// Returns the option so a caller can chain required(), as convert does.
CLI::Option* addUnitOption(CLI::App& command, const std::string& name, std::string& unit, const std::string& help) {
    return command.add_option(name, unit, help)->check(CLI::IsMember({"M", "E"}));
}

// Parsing a mark needs no database, so no FILE option is added and none is opened.
void installParse(CLI::App& mark, Context& context) {
    auto args = std::make_shared<ParseArgs>();
    auto* parse = mark.add_subcommand("parse", "Read a typed mark and print what was read");
    parse->add_option("--event", args->event, "Event code, 1 to 32 (default 1, Dash)");
    parse->add_option("--distance", args->distance,
                      "Event distance; 0 for a field or points event (default 100 for a race, else 0)");
    addUnitOption(*parse, "--unit", args->unit, "Unit of the event: M metric (default) or E English");
    parse->add_option("TEXT", args->text, "The mark as typed")->required();
    parse->callback([args, &context] {
        // Example: --event 1 with no --distance reads the mark at 100 when needsDistance(1) holds,
        // and at 0 otherwise.
        const int distance = args->distance.value_or(defaultDistance(args->event));
        const auto parsed = ParseMark(args->text, args->event, distance, args->unit);
        if (!parsed) {
            // A refused mark gives exit code 1 and prints nothing.
            context.exitCode = 1;
            return;
        }
        printValue("mark", std::to_string(parsed->mark));
        printValue("unit", parsed->unit);
        printValue("timing", parsed->timing);
        printValue("special", std::to_string(parsed->special));
        printValue("exhibition", parsed->exhibition);
        printValue("text", parsed->text);
    });
}

// Takes no context, so the format command never changes the exit code.
void installFormat(CLI::App& mark) {
    auto args = std::make_shared<FormatArgs>();
    auto* format = mark.add_subcommand("format", "Print the display text of a stored mark");
    format->add_option("--event", args->event, "Event code, 1 to 32")->required();
    addUnitOption(*format, "--unit", args->unit, "Unit of the mark: M metric (default) or E English");
    format->add_option("MARK", args->mark, "The stored mark")->required();
    format->callback([args] { printValue("text", FormatMark(args->mark, args->event, args->unit)); });
}

void installConvert(CLI::App& mark, Context& context) {
    auto args = std::make_shared<FormatArgs>();
    auto* convert = mark.add_subcommand("convert", "Print the comparison key of a field mark in the other unit");
    convert->add_option("--event", args->event, "Event code, 1 to 32")->required();
    addUnitOption(*convert, "--from", args->unit, "Unit of the mark: M metric or E English")->required();
    convert->add_option("MARK", args->mark, "The stored mark")->required();
    convert->callback([args, &context] {
        // --from allows only M or E, so any unit other than M converts to M.
        const std::string target = args->unit == "M" ? "E" : "M";
        std::int32_t key = 0;
        // MarkSortKey runs inside runProcedure under that name. When runProcedure returns false,
        // the command exits with 1 and prints nothing.
        if (!runProcedure("basUtil.MarkSortKey", [&] {
                key = MarkSortKey(args->mark, args->unit, target, args->event);
                return true;
            })) {
            context.exitCode = 1;
            return;
        }
        printValue("key", std::to_string(key));
        printValue("unit", target);
    });
}

const Registration registration{"mark", [](CLI::App& app, Context& context) {
                                    auto* mark = app.add_subcommand("mark", "Read, show and convert performances");
                                    // mark requires exactly one of parse, format or convert.
                                    mark->require_subcommand(1);
                                    installParse(*mark, context);
                                    installFormat(*mark);
                                    installConvert(*mark, context);
                                }};

}  // namespace
}  // namespace sk::cli
