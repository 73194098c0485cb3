// rerank, result set | dq: ranking every result again, and storing one athlete's result of a meet event.

#include <memory>
#include <optional>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/marks.h"
#include "core/domain/meet_events.h"
#include "core/i18n/local_string.h"
#include "core/domain/meet_targets.h"
#include "core/domain/ranking.h"
#include "core/domain/results_entry.h"

namespace sk::cli {
namespace {

struct ResultArgs {
    std::string file;
    std::int64_t meet = 0, meetEvent = 0, athlete = 0;
    std::string round = "F";
    std::optional<std::string> mark, points, wind;
    std::optional<int> place;
};

void printResult(const StoredResult& row) {
    printValue("result", std::to_string(row.key));
    printValue("score", std::to_string(row.score));
    printValue("unit", row.unit);
    printValue("timing", row.timing);
    printValue("special", std::to_string(row.special));
    printValue("sort_id", std::to_string(row.sortId));
    printValue("rank", std::to_string(row.rank));
    printValue("place", std::to_string(row.place));
    printValue("points", std::to_string(row.points));
    printValue("wind", row.wind);
}

// The mark first (it may create the result), then place, points and wind, stopping at a refusal.
bool setResult(const ResultArgs& args) {
    Database& db = session().db();
    const auto target = resultTargetFor(db, args.meet, args.meetEvent, args.athlete, args.round);
    if (!target) return false;
    if (args.mark && !EnterTypedResult(db, *target, *args.mark, options().handTiming())) return false;
    if (args.place && !UpdateResultPlace(db, *target, *args.place)) return false;
    if (args.points) {
        const auto points = ParsePoints(*args.points);
        if (!points || !UpdateResultPoints(db, *target, -*points)) return false;
    }
    if (args.wind && !UpdateResultWind(db, *target, *args.wind)) return false;
    if (const auto key = findResult(db, *target))
        if (const auto row = loadResult(db, *key)) printResult(*row);
    return true;
}

void installSet(CLI::App& result, Context& context) {
    auto args = std::make_shared<ResultArgs>();
    auto* set = result.add_subcommand("set", "Store a mark, place, points or wind reading of one result");
    set->add_option("FILE", args->file, "The team database")->required();
    set->add_option("--meet", args->meet, "The meet's key")->required();
    set->add_option("--event", args->meetEvent, "The key of the meet's result event")->required();
    set->add_option("--athlete", args->athlete, "The athlete's key (the relay team's for a relay)")->required();
    set->add_option("--fp", args->round, "F final (default) or P preliminary")->check(CLI::IsMember({"F", "P"}));
    set->add_option("--place", args->place, "The place")->check(CLI::Range(0, 32767));
    set->add_option("--points", args->points, "The points scored (\"5\", \"2.5\")");
    set->add_option("--wind", args->wind, "The wind reading in m/s (\"+1.5\", \"-0.4\")");
    set->add_option("MARKTEXT", args->mark, "The mark as typed (\"10.85\", \"5.20\", \"DQ\")");
    set->callback([args, &context] {
        if (!args->mark && !args->place && !args->points && !args->wind)
            throw CLI::RequiredError("MARKTEXT, --place, --points or --wind");
        context.exitCode = withOpenDatabase(args->file, context, [args] { return setResult(*args); });
    });
}

struct DqArgs {
    std::string file, code;
    std::int64_t meet = 0, meetEvent = 0, athlete = 0;
    std::string round = "F";
};

// A special result as typed ("DQ", "SCR", "DNF") or its code, 1 to 5.
std::optional<int> readSpecial(Database& db, std::int64_t meetEvent, const std::string& text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') return text[0] - '0';
    const auto ev = loadMeetEvent(db, EventSide::Results, meetEvent);
    const auto mark = ev ? ParseMark(text, ev->event, static_cast<int>(ev->distance), ev->unit) : std::nullopt;
    if (mark && mark->special != special::None) return mark->special;
    if (mark) showMessage(GetLocalString(13121, "That is a mark, not a special result."));
    return std::nullopt;
}

void installDq(CLI::App& result, Context& context) {
    auto args = std::make_shared<DqArgs>();
    auto* dq = result.add_subcommand("dq", "Store a special result (disqualified, scratched, ...) on one result");
    dq->add_option("FILE", args->file, "The team database")->required();
    dq->add_option("--meet", args->meet, "The meet's key")->required();
    dq->add_option("--event", args->meetEvent, "The key of the meet's result event")->required();
    dq->add_option("--athlete", args->athlete, "The athlete's key (the relay team's for a relay)")->required();
    dq->add_option("--fp", args->round, "F final (default) or P preliminary")->check(CLI::IsMember({"F", "P"}));
    dq->add_option("CODE", args->code, "The special result as typed (\"DQ\", \"SCR\", \"DNF\") or its code 1 to 5")
        ->required();
    dq->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [args] {
            Database& db = session().db();
            const auto target = resultTargetFor(db, args->meet, args->meetEvent, args->athlete, args->round);
            if (!target) return false;
            const auto code = readSpecial(db, args->meetEvent, args->code);
            if (!code || !UpdateResultDQ(db, *target, *code)) return false;
            if (const auto key = findResult(db, *target))
                if (const auto row = loadResult(db, *key)) printResult(*row);
            return true;
        });
    });
}

void installRerank(CLI::App& app, Context& context) {
    auto file = std::make_shared<std::string>();
    auto* rerank = app.add_subcommand("rerank", "Rank every result, relay leg and relay result again");
    rerank->add_option("FILE", *file, "The team database")->required();
    rerank->callback([file, &context] {
        context.exitCode = withOpenDatabase(*file, context, [] { return ReRankAll(session().db()); });
    });
}

const Registration registration{"result", [](CLI::App& app, Context& context) {
    auto* result = app.add_subcommand("result", "Results of meet events");
    result->require_subcommand(1);
    installSet(*result, context);
    installDq(*result, context);
    installRerank(app, context);
}};

}  // namespace
}  // namespace sk::cli
