// graph: an athlete's performance graph in one event, painted offscreen as PNG or SVG.

#include <QChart>
#include <QChartView>

#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/performance_series.h"
#include "core/i18n/local_string.h"
#include "graph/performance_chart.h"

namespace sk::cli {
namespace {

// Holds the graph command's values. identity is filled straight from --event, --distance, --unit
// and --note. At most one of png and svg holds a path, and the output group requires one of them.
// width and height default to 1000 by 600 pixels.
struct GraphArgs {
    std::string file;
    std::int64_t athlete = 0;
    std::vector<std::int64_t> compare;
    EventIdentity identity;
    bool relayLegs = false;
    std::string standard;
    std::string png, svg;
    int width = 1000, height = 600;
};

// Loads one performance series for the main athlete and then one for each compared athlete, in
// that order. The first key that yields no series ends the command. Only the main athlete must
// have marks, so a compared athlete with none is still drawn.
bool writeGraph(const GraphArgs& args) {
    std::vector<PerformanceSeries> all;
    const SeriesChoices choices{.relayLegs = args.relayLegs, .standardFile = args.standard};
    std::vector<std::int64_t> athletes{args.athlete};
    // Example: --athlete 5 --compare 7 --compare 9 gives the list 5, 7, 9. The main athlete is
    // always first, so all.front() below is that athlete.
    athletes.insert(athletes.end(), args.compare.begin(), args.compare.end());
    for (const auto athlete : athletes) {
        auto series = LoadPerformanceSeries(session().db(), athlete, args.identity, choices);
        if (!series) {
            showMessage(GetLocalString(15230, "There is no athlete with the key ") + std::to_string(athlete));
            return false;
        }
        all.push_back(std::move(*series));
    }
    // all is not empty here: athletes holds at least the main key, and each failed load has
    // already returned.
    if (all.front().performances.empty()) {
        showMessage(all.front().athleteName + GetLocalString(15231, " has no marks in ") + args.identity.name());
        return false;
    }
    // Called before the QChartView is built.
    graph::ensureChartApplication();
    QChartView view(graph::performanceChart(all));
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(args.width, args.height);
    // The output group requires exactly one of --png and --svg, so an empty png means the path and
    // format come from --svg.
    const std::filesystem::path out = args.png.empty() ? args.svg : args.png;
    if (const auto failure = graph::saveChart(view, out, args.png.empty() ? graph::ChartFile::Svg : graph::ChartFile::Png)) {
        showMessage(*failure);
        return false;
    }
    printValue("file", out.string());
    // The count printed is the main athlete's marks only, not those of compared athletes.
    printValue("marks", std::to_string(all.front().performances.size()));
    return true;
}

const Registration registration{"graph", [](CLI::App& app, Context& context) {
    auto args = std::make_shared<GraphArgs>();
    auto* command = app.add_subcommand("graph", "An athlete's marks in one event over time, as PNG or SVG");
    command->add_option("FILE", args->file, "The database file")->required();
    command->add_option("--athlete", args->athlete, "The athlete's key")->required();
    command->add_option("--event", args->identity.event, "Event code")->required()->check(CLI::Range(1, 32));
    command->add_option("--distance", args->identity.distance, "Distance (0 for a field event)")->required();
    command->add_option("--unit", args->identity.unit, "Unit of a race: M or E")
        ->check(CLI::IsMember({"M", "E"}, CLI::ignore_case))
        ->capture_default_str();
    command->add_option("--note", args->identity.note, "The event's note (EV_SPEC)");
    command->add_option("--compare", args->compare, "Another athlete's key to draw beside the first");
    command->add_flag("--relay-legs", args->relayLegs, "Also plot relay legs of the distance (flat races)");
    command->add_option("--standard", args->standard, "Standard file to draw (default: the current one; MULT)");
    // require_option(1) makes CLI11 refuse both no output file and both files at once.
    auto* output = command->add_option_group("output", "Exactly one of --png, --svg");
    output->add_option("--png", args->png, "Write the graph as a PNG picture");
    output->add_option("--svg", args->svg, "Write the graph as an SVG drawing");
    output->require_option(1);
    // The limits are checked at parse time; capture_default_str shows 1000 and 600 in the help.
    command->add_option("--width", args->width, "Width in pixels")->check(CLI::Range(200, 8000))->capture_default_str();
    command->add_option("--height", args->height, "Height in pixels")->check(CLI::Range(150, 8000))->capture_default_str();
    command->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] { return writeGraph(*args); });
    });
}};

}  // namespace
}  // namespace sk::cli
