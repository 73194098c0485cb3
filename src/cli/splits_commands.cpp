// splits set | show: the intermediate times of a result.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/domain/marks.h"
#include "core/domain/splits.h"
#include "core/i18n/local_string.h"

namespace sk::cli {
namespace {

struct SplitArgs {
    std::string file;
    std::int64_t result = 0;
    std::vector<std::string> times;
};

bool resultExists(Database& db, std::int64_t result) {
    if (db.scalarInt("SELECT RESULT FROM RESULT WHERE RESULT = ?", result)) return true;
    showMessage(GetLocalString(13120, "That result does not exist."));
    return false;
}

bool setSplits(const SplitArgs& args) {
    Database& db = session().db();
    if (!resultExists(db, args.result)) return false;
    std::vector<Mark> grid;
    for (const auto& text : args.times) {
        // "-" leaves a split without a time.
        if (text == "-") {
            grid.push_back(0);
            continue;
        }
        const auto time = ParseSplitTime(text);
        if (!time) return false;
        grid.push_back(*time);
    }
    if (static_cast<int>(grid.size()) > SplitSheet::kMaximumSplits) {
        showMessage(GetLocalString(10071, "Number of Splits can be at most 255."));
        return false;
    }
    if (!SaveSplits(db, args.result, grid)) return false;
    printValue("splits", std::to_string(grid.size()));
    return true;
}

bool showSplits(const SplitArgs& args) {
    Database& db = session().db();
    if (!resultExists(db, args.result)) return false;
    const auto splits = LoadSplits(db, args.result);
    const auto laps = lapTimes(splits);
    std::cout << "index\tsplit\tlap\n";
    for (std::size_t i = 0; i < splits.size(); ++i)
        std::cout << i + 1 << '\t' << (splits[i] ? FormatTime(splits[i], false) : "") << '\t'
                  << (laps[i] ? FormatTime(laps[i], false) : "") << '\n';
    return true;
}

const Registration registration{"splits", [](CLI::App& app, Context& context) {
    auto* splits = app.add_subcommand("splits", "Splits of a result");
    splits->require_subcommand(1);
    auto setArgs = std::make_shared<SplitArgs>();
    auto* set = splits->add_subcommand("set", "Replace a result's splits with the times given, in race order");
    set->add_option("FILE", setArgs->file, "The team database")->required();
    set->add_option("--result", setArgs->result, "The result's key")->required();
    set->add_option("TIMES", setArgs->times, "The split times (\"-\" for a split without a time)")->required();
    set->callback([setArgs, &context] {
        context.exitCode = withOpenDatabase(setArgs->file, context, [setArgs] { return setSplits(*setArgs); });
    });
    auto showArgs = std::make_shared<SplitArgs>();
    auto* show = splits->add_subcommand("show", "Print a result's splits and laps, one line each");
    show->add_option("FILE", showArgs->file, "The team database")->required();
    show->add_option("--result", showArgs->result, "The result's key")->required();
    show->callback([showArgs, &context] {
        context.exitCode = withOpenDatabase(showArgs->file, context, [showArgs] { return showSplits(*showArgs); });
    });
}};

}  // namespace
}  // namespace sk::cli
