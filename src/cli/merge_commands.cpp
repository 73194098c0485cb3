// merge athlete | team | meet: fold a duplicate record into another.

#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/domain/merge.h"

namespace sk::cli {
namespace {

// One instance per subcommand, held by shared_ptr so the parser's option bindings and the callback
// read and write the same storage after installKind returns.
struct MergeArgs {
    std::string file;
    std::int64_t source = 0, target = 0;
};

using MergeCall = bool (*)(Database&, std::int64_t, std::int64_t);

// Adds the kind's subcommand with three required positionals. Its callback opens FILE, passes
// SOURCE_KEY and TARGET_KEY to call, and stores 0 in exitCode only when both the open and the call
// succeed.
void installKind(CLI::App& merge, Context& context, const std::string& kind, MergeCall call) {
    auto args = std::make_shared<MergeArgs>();
    auto* command = merge.add_subcommand(kind, "Merge one " + kind + " into another: SOURCE is deleted, TARGET keeps everything");
    command->add_option("FILE", args->file, "The database file")->required();
    command->add_option("SOURCE_KEY", args->source, "The duplicate, deleted by the merge")->required();
    command->add_option("TARGET_KEY", args->target, "The record that stays")->required();
    command->callback([args, call, &context] {
        context.exitCode = withOpenDatabase(args->file, context,
                                            [&] { return call(session().db(), args->source, args->target); });
    });
}

const Registration registration{"merge", [](CLI::App& app, Context& context) {
    auto* merge = app.add_subcommand("merge", "Merge duplicate athletes, teams or meets");
    // Exactly one of athlete, team or meet must follow merge.
    merge->require_subcommand(1);
    installKind(*merge, context, "athlete", confirmMergeAthlete);
    installKind(*merge, context, "team", confirmMergeTeam);
    installKind(*merge, context, "meet", confirmMergeMeet);
}};

}  // namespace
}  // namespace sk::cli
