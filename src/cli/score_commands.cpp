// score combined | meet | mark: combined-event points worked out from the marks.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/combined_scoring.h"
#include "core/domain/marks.h"
#include "core/domain/score_combined.h"
#include "core/i18n/local_string.h"

namespace sk::cli {
namespace {

struct ScoreArgs {
    std::string file;
    std::int64_t key = 0;
    bool recompute = false;
};

struct MarkArgs {
    int event = 0;
    long distance = 0;
    std::string sex, unit = "M", text;
};

std::string pointsText(std::int64_t hundredths) { return FormatPoints(static_cast<Mark>(-hundredths)); }

std::string_view sourceName(SubEventScore::Source source) {
    switch (source) {
    case SubEventScore::Source::Computed: return "computed";
    case SubEventScore::Source::Typed: return "typed";
    case SubEventScore::Source::Uncovered: return "no table";
    case SubEventScore::Source::NoResult: return "no result";
    }
    return "";
}

// Tells which sub-events no table covers, on standard error like every message.
void tellUncovered(const CombinedScore& score) {
    if (const auto text = uncoveredSubEventsText(score); !text.empty()) std::cerr << text << '\n';
}

bool printCombined(const ScoreArgs& args) {
    const auto score = scoreCombinedResult(session().db(), args.key, args.recompute);
    if (!score) return false;
    tellUncovered(*score);
    printValue("result", std::to_string(score->result));
    printValue("points", pointsText(score->points));
    printValue("mark_set", score->markSet ? "yes" : "no");
    std::cout << "letter\tevent\tresult\tpoints\tsource\n";
    for (const auto& sub : score->subEvents)
        std::cout << sub.letter << '\t' << sub.name << '\t' << (sub.result ? std::to_string(*sub.result) : "") << '\t'
                  << pointsText(sub.points) << '\t' << sourceName(sub.source) << '\n';
    return true;
}

bool printMeet(const ScoreArgs& args) {
    const auto scores = scoreMeet(session().db(), args.key, args.recompute);
    if (!scores) return false;
    std::cout << "result\tathlete\tpoints\tmark_set\n";
    for (const auto& score : *scores) {
        tellUncovered(score);
        std::cout << score.result << '\t' << score.athlete << '\t' << pointsText(score.points) << '\t'
                  << (score.markSet ? "yes" : "no") << '\n';
    }
    return true;
}

bool printMarkPoints(const MarkArgs& args) {
    const auto mark = ParseMark(args.text, args.event, static_cast<int>(args.distance), args.unit);
    if (!mark) return false;
    const ScoringTable* table =
        scoringTableFor({.event = args.event, .distance = args.distance, .unit = args.unit, .sex = args.sex});
    if (!table) {
        showMessage(GetLocalString(14502, "No scoring table covers this event."));
        return false;
    }
    const int points = mark->special == special::None ? markPoints(*table, mark->mark, mark->unit, mark->timing) : 0;
    printValue("points", std::to_string(points));
    return true;
}

void addScoreOptions(CLI::App& command, ScoreArgs& args, const std::string& key, const std::string& keyHelp) {
    command.add_option("FILE", args.file, "The team database")->required();
    command.add_option(key, args.key, keyHelp)->required();
    command.add_flag("--recompute", args.recompute, "Compute typed points again from the marks as well");
}

const Registration registration{"score", [](CLI::App& app, Context& context) {
    auto* score = app.add_subcommand("score", "Combined-event points from the marks");
    score->require_subcommand(1);

    auto combined = std::make_shared<ScoreArgs>();
    auto* one = score->add_subcommand("combined", "Score one athlete's combined-event result from its sub-event marks");
    addScoreOptions(*one, *combined, "--result", "The key of the combined-event result");
    one->callback([combined, &context] {
        context.exitCode = withOpenDatabase(combined->file, context, [combined] { return printCombined(*combined); });
    });

    auto meet = std::make_shared<ScoreArgs>();
    auto* whole = score->add_subcommand("meet", "Score every combined-event result of a meet");
    addScoreOptions(*whole, *meet, "--meet", "The meet's key");
    whole->callback([meet, &context] {
        context.exitCode = withOpenDatabase(meet->file, context, [meet] { return printMeet(*meet); });
    });

    auto mark = std::make_shared<MarkArgs>();
    auto* single = score->add_subcommand("mark", "Print the points one mark scores in a combined event");
    single->add_option("--event", mark->event, "Event code, 1 to 32")->required()->check(CLI::Range(1, 32));
    single->add_option("--distance", mark->distance, "Distance in metres (0 for field events)")->required();
    single->add_option("--sex", mark->sex, "M men's tables, F women's")->required()->check(CLI::IsMember({"M", "F"}));
    single->add_option("--unit", mark->unit, "Unit of the mark: M metric (default) or E English")
        ->check(CLI::IsMember({"M", "E"}));
    single->add_option("MARKTEXT", mark->text, "The mark as typed (\"10.8h\", \"7.10\", \"23-03.5\")")->required();
    single->callback([mark, &context] { context.exitCode = printMarkPoints(*mark) ? 0 : 1; });
}};

}  // namespace
}  // namespace sk::cli
