// gen-team-db: writes a large Team database for measurements and tests.
//
//   gen-team-db [--size small|large] [--results N] [--seed N] [--seasons N] [--teams N]
//               [--athletes N] [--unranked] [--digest] FILE
//
// Prints what it wrote as key=value lines. The program home is a temporary folder, so that the
// generated file does not enter anyone's list of recent databases.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "core/app/session.h"
#include "support/bench_folder.h"
#include "support/content_digest.h"
#include "support/team_generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes a generated Team database"};
    std::string size = "small";
    std::filesystem::path file;
    // Options left unset keep the values of the chosen plan; only those given on the command line
    // override it.
    std::optional<std::int64_t> results;
    std::optional<std::uint64_t> seed;
    std::optional<int> seasons, teams, athletes;
    bool unranked = false, digest = false;
    // Any size other than small or large is refused by the parser before anything is written.
    app.add_option("--size", size, "small (10,000 results) or large (1,000,000)")->check(CLI::IsMember({"small", "large"}));
    app.add_option("--results", results, "RESULT rows to write");
    app.add_option("--seed", seed, "seed of the random rows (default 1)");
    app.add_option("--seasons", seasons, "seasons of meets");
    app.add_option("--teams", teams, "teams of the club");
    app.add_option("--athletes", athletes, "athletes (default one per 50 results)");
    app.add_flag("--unranked", unranked, "leave every RANK at 0");
    app.add_flag("--digest", digest, "print a digest of the rows written");
    app.add_option("FILE", file, "the new database file")->required();
    CLI11_PARSE(app, argc, argv);

    // The plan is chosen from the size first, and the single options are applied over it after.
    sk::bench::TeamDbPlan plan = size == "large" ? sk::bench::TeamDbPlan::large() : sk::bench::TeamDbPlan::small();
    if (results) plan.results = *results;
    if (seed) plan.seed = *seed;
    if (seasons) plan.seasons = *seasons;
    if (teams) plan.teams = *teams;
    if (athletes) plan.athletes = *athletes;
    // Ranks are written unless --unranked is given.
    plan.ranked = !unranked;
    try {
        // The temporary program home lasts for the whole try block, until after the session is
        // reset.
        sk::bench::BenchFolder home("gen-team-db");
        const auto started = std::chrono::steady_clock::now();
        const auto counts = sk::bench::generateTeamDatabase(
            std::filesystem::absolute(file), plan, [](std::int64_t done, std::int64_t total) {
                std::cerr << "\r" << done << " of " << total << " results" << std::flush;
            });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        // Ends the progress line, so later error text starts on a line of its own.
        std::cerr << "\n";
        std::cout << "teams=" << counts.teams << "\nathletes=" << counts.athletes << "\nmeets=" << counts.meets
                  << "\nmeet_events=" << counts.meetEvents << "\nrelays=" << counts.relays
                  << "\nresults=" << counts.results << "\nsplits=" << counts.splits << "\nseconds=" << took.count()
                  << "\n";
        // The digest is read from the written file with the session's password and printed in
        // hexadecimal.
        if (digest) std::cout << "digest=" << std::hex << sk::bench::contentDigest(file, sk::session().password()) << "\n";
        sk::session().reset();
    } catch (const std::exception& e) {
        // Any exception from writing the database or the digest ends the program with status 1 and
        // its message.
        std::cerr << "gen-team-db: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
