// purge athletes | results | meets | list-meets: clearing old history out of a team database.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/date_option.h"
#include "cli/open_database_command.h"
#include "cli/team_option.h"
#include "core/app/session.h"
#include "core/domain/purge.h"

namespace sk::cli {
namespace {

// Options shared by the athletes and results subcommands. keepBest is bound only for results, so
// it stays 0 under athletes.
struct AthleteArgs {
    std::string file, team, group, subgroup, schoolYear;
    int minAge = 0, maxAge = 0, keepBest = 0;
    bool inactive = false;
};

// The filters of the command's options; nothing, after a message, for a team code not on file.
std::optional<PurgeFilters> athleteFilters(const AthleteArgs& args) {
    PurgeFilters filters{.group = args.group,
                         .subgroup = args.subgroup,
                         .schoolYear = args.schoolYear,
                         .lowestAge = args.minAge,
                         .highestAge = args.maxAge,
                         .inactiveOnly = args.inactive};
    // readTeamOption writes the resolved team into filters.team. When it fails, the filters are
    // dropped and the caller's action returns false, giving exit 1.
    if (!readTeamOption(args.team, filters.team)) return std::nullopt;
    return filters;
}

// mode chooses the help text and whether --keep-best exists. The callback opens the file, builds
// the filters, purges, prints the removed count and then compacts.
void installAthletes(CLI::App& purge, Context& context, const std::string& name, PurgeMode mode) {
    auto args = std::make_shared<AthleteArgs>();
    auto* command = purge.add_subcommand(
        name, mode == PurgeMode::Athletes ? "Remove the chosen athletes with their own results and entries"
                                          : "Remove the chosen athletes' results (all, or all but the best N)");
    command->add_option("FILE", args->file, "The database file")->required();
    command->add_option("--team", args->team, "Team code");
    command->add_option("--group", args->group, "Group code");
    command->add_option("--subgroup", args->subgroup, "Subgroup code");
    command->add_option("--class", args->schoolYear, "School year code");
    // The parser limits both age bounds to 0..99 before the callback runs.
    command->add_option("--min-age", args->minAge, "Athletes of this age or older")->check(CLI::Range(0, 99));
    command->add_option("--max-age", args->maxAge, "Athletes of this age or younger")->check(CLI::Range(0, 99));
    command->add_flag("--inactive", args->inactive, "Inactive athletes only");
    if (mode == PurgeMode::Results)
        command->add_option("--keep-best", args->keepBest, "Keep each athlete's N best results of every event")
            ->check(CLI::Range(0, 9998));
    // args is captured by value, so the storage bound to the options outlives installAthletes.
    command->callback([args, mode, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            const auto filters = athleteFilters(*args);
            if (!filters) return false;
            const auto removed = PurgeAthletes(session().db(), mode, args->keepBest, *filters);
            // An empty optional means the purge failed; a count of zero is still a success.
            if (!removed) return false;
            printValue("removed", std::to_string(*removed));
            // Compaction runs only when something was removed. With 0 removed the action succeeds
            // and skips it; with 5 removed the exit code follows CompactAfterPurge(false).
            return *removed == 0 || CompactAfterPurge(false);
        });
    });
}

void installMeets(CLI::App& purge, Context& context) {
    struct Args {
        std::string file;
        std::vector<std::int64_t> meets;
    };
    auto args = std::make_shared<Args>();
    auto* command = purge.add_subcommand("meets", "Remove whole meets with everything that belongs to them");
    command->add_option("FILE", args->file, "The database file")->required();
    // The option is repeatable and required, so the vector holds at least one key.
    command->add_option("--meet", args->meets, "Key of a meet to remove (repeat for more)")->required();
    command->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            const auto removed = PurgeMeets(session().db(), args->meets);
            printValue("removed", std::to_string(removed));
            // Here 0 removed counts as a failure and gives exit 1, unlike the athlete purge.
            // Compaction gets true and runs only when removed is positive.
            return removed > 0 && CompactAfterPurge(true);
        });
    });
}

// A read-only listing: it purges and compacts nothing, and fails only when ListPurgeableMeets
// returns an empty optional.
void installListMeets(CLI::App& purge, Context& context) {
    struct Args {
        std::string file, since, until, type;
    };
    auto args = std::make_shared<Args>();
    auto* command = purge.add_subcommand("list-meets", "The meets a purge may remove, newest first");
    command->add_option("FILE", args->file, "The database file")->required();
    command->add_option("--since", args->since, "Meets starting on or after this date")->check(isoDate);
    command->add_option("--until", args->until, "Meets starting on or before this date")->check(isoDate);
    command->add_option("--type", args->type, "Meet type code");
    command->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            // Each use flag follows whether its option was given at all; isoDate has already
            // checked any text that was given.
            const MeetListFilter filter{.useSince = !args->since.empty(),
                                        .since = optionalDate(args->since),
                                        .useUntil = !args->until.empty(),
                                        .until = optionalDate(args->until),
                                        .meetType = args->type};
            const auto meets = ListPurgeableMeets(session().db(), filter);
            if (!meets) return false;
            // Output is tab-separated: a header row, then one row per meet in the order
            // ListPurgeableMeets returns them.
            std::cout << "meet\tstart\tname\n";
            for (const auto& m : *meets) std::cout << m.key << '\t' << dateText(m.start) << '\t' << m.name << '\n';
            return true;
        });
    });
}

const Registration registration{"purge", [](CLI::App& app, Context& context) {
    auto* purge = app.add_subcommand("purge", "Remove athletes, results or meets in bulk, then compact the database");
    // Exactly one of athletes, results, meets or list-meets must follow purge.
    purge->require_subcommand(1);
    installAthletes(*purge, context, "athletes", PurgeMode::Athletes);
    installAthletes(*purge, context, "results", PurgeMode::Results);
    installMeets(*purge, context);
    installListMeets(*purge, context);
}};

}  // namespace
}  // namespace sk::cli
