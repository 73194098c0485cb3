// export entries|roster|results|best|athlete-fields, import ev1 (and the interchange imports): files that leave the program and
// meet event files that come in. Each prints the path it wrote (or the key of what it added).

#include <memory>

#include "cli/command_registry.h"
#include "cli/date_option.h"
#include "cli/interchange_import_commands.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/interchange/athlete_fields_export.h"
#include "core/interchange/meet_event_file.h"
#include "core/interchange/vn3_export.h"
#include "core/screens/team_record.h"
#include "core/util/csv.h"
#include "core/util/text.h"

namespace sk::cli {
namespace {

struct ExportArgs {
    std::string file, to, team, sex, since, until, fields;
    std::int64_t meet = 0;
    bool active = false, indoor = false, outdoor = false;
};

struct ImportArgs {
    std::string file, source, member;
    bool dayFirst = false;
};

// Prints the path written; false when nothing was.
bool printed(const std::optional<std::filesystem::path>& written) {
    if (written) printValue("path", written->string());
    return written.has_value();
}

// The filter of the options; nothing when the team code names no team (told).
std::optional<ExportFilter> filterOf(const ExportArgs& args) {
    ExportFilter filter{args.sex, 0, args.active};
    if (args.team.empty()) return filter;
    const auto team = chooseTeamByCode(session().db(), args.team);
    if (!team) return std::nullopt;
    filter.team = *team;
    return filter;
}

// One export subcommand: FILE, --to DIR, and the action on the open database.
CLI::App* exportCommand(CLI::App& parent, Context& context, const std::shared_ptr<ExportArgs>& args,
                        const std::string& name, const std::string& help,
                        std::function<std::optional<std::filesystem::path>(Database&)> run) {
    auto* command = parent.add_subcommand(name, help);
    command->add_option("FILE", args->file, "The team database")->required();
    command->add_option("--to", args->to, "The folder to write into")->required();
    command->callback([args, run = std::move(run), &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] { return printed(run(session().db())); });
    });
    return command;
}

void addSexAndActive(CLI::App* command, ExportArgs& args) {
    command->add_option("--sex", args.sex, "Only athletes of this sex")->check(CLI::IsMember({"M", "F"}));
    command->add_flag("--active", args.active, "Only active athletes");
}

const Registration exportRegistration{"export", [](CLI::App& app, Context& context) {
    auto* exportFamily = app.add_subcommand("export", "Write interchange files (zipped) and athlete field lists");
    exportFamily->require_subcommand(1);
    auto args = std::make_shared<ExportArgs>();

    auto* entries = exportCommand(*exportFamily, context, args, "entries", "A meet's entries for the meet program",
                                  [args](Database& db) { return ExportEntries(db, args->meet, args->to); });
    entries->add_option("--meet", args->meet, "The meet's key")->required();

    auto* roster = exportCommand(*exportFamily, context, args, "roster", "Teams, coaches and athletes",
                                 [args](Database& db) -> std::optional<std::filesystem::path> {
                                     const auto filter = filterOf(*args);
                                     if (!filter) return std::nullopt;
                                     return ExportAthletes(db, *filter, args->to);
                                 });
    roster->add_option("--team", args->team, "Only the team with this code");
    addSexAndActive(roster, *args);

    auto* results = exportCommand(*exportFamily, context, args, "results", "The results of one meet",
                                  [args](Database& db) { return ExportResults(db, args->meet, {}, args->to); });
    results->add_option("--meet", args->meet, "The meet's key")->required();

    auto* best = exportCommand(*exportFamily, context, args, "best", "Each athlete's best marks",
                               [args](Database& db) {
                                   const std::string outDoor = args->indoor ? "I" : args->outdoor ? "O" : "";
                                   return ExportBestMarks(
                                       db, {outDoor, optionalDate(args->since), optionalDate(args->until), {}},
                                       args->to);
                               });
    auto* indoor = best->add_flag("--indoor", args->indoor, "Marks of indoor meets");
    best->add_flag("--outdoor", args->outdoor, "Marks of outdoor meets")->excludes(indoor);
    best->add_option("--since", args->since, "Meets starting on or after DATE")->check(isoDate);
    best->add_option("--until", args->until, "Meets starting on or before DATE")->check(isoDate);

    auto* fields = exportCommand(*exportFamily, context, args, "athlete-fields",
                                 "Chosen athlete fields as a CSV file (SKAthleteFields-NN.csv)",
                                 [args](Database& db) {
                                     return ExportAthleteFields(db, splitCsvLine(args->fields),
                                                                {args->sex, 0, args->active}, args->to);
                                 });
    fields->add_option("--fields", args->fields, "Field names of the athlete layout fields, comma-separated (LAST,FIRST,BIRTH)")
        ->required();
    addSexAndActive(fields, *args);
}};

const Registration importRegistration{"import", [](CLI::App& app, Context& context) {
    auto* importFamily = app.add_subcommand("import", "Read files from other programs into a team database");
    importFamily->require_subcommand(1);
    auto args = std::make_shared<ImportArgs>();
    addInterchangeImports(*importFamily, context);

    auto* ev1 = importFamily->add_subcommand("ev1", "A meet event file (.ev1, or a zip holding one): the meet and "
                                                    "its entry events; prints meet=");
    ev1->add_option("FILE", args->file, "The team database")->required();
    ev1->add_option("EV1ORZIP", args->source, "The .ev1 file, or a zip holding krmx*.ev1 files")->required();
    ev1->add_option("--member", args->member, "Which meet event file of the zip (its file name)");
    ev1->add_flag("--day-first", args->dayFirst, "The file's dates are written day first (dd/mm/yyyy)");
    ev1->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [args] {
            std::filesystem::path file = args->source;
            if (lowerCased(file.extension().string()) == ".zip") {
                const auto files = unpackMeetEventFiles(file);
                if (!files) return false;
                const auto chosen = std::find_if(files->begin(), files->end(), [&](const auto& f) {
                    return args->member.empty() ? files->size() == 1 : sameName(f.filename().string(), args->member);
                });
                if (chosen == files->end()) {
                    for (const auto& f : *files) printValue("member", f.filename().string());
                    return false;
                }
                file = *chosen;
            }
            const auto meet = ImportMeetEventFile(session().db(), file, {.dayFirst = args->dayFirst});
            if (meet) printValue("meet", std::to_string(*meet));
            return meet.has_value();
        });
    });
}};

}  // namespace
}  // namespace sk::cli
