/*
 * Registers five subcommands under the import family: results, roster, swim and entries share one
 * option builder and one runner, and report only lists a file. Each subcommand owns a shared
 * InterchangeArgs that parsing fills, and its Kind decides which options it offers. On run, the
 * database and the report database are opened. The interchange file is then taken from the .tcl or
 * a zip member and checked, imported according to its Kind, and the counts are printed. The report
 * subcommand checks the file the same way and writes a report file instead of importing.
 */
#include "cli/interchange_import_commands.h"

#include <map>
#include <memory>

#include "cli/date_option.h"
#include "cli/open_database_command.h"
#include "cli/report_file.h"
#include "core/app/session.h"
#include "core/interchange/import_zip.h"
#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_file_report.h"
#include "core/interchange/vn3_import.h"
#include "core/screens/team_record.h"

namespace sk::cli {
namespace {

// One record serves every subcommand. team is used only by roster and swim, from and thru only by
// results, and the report fields only by entries and report. layout is read only by the report
// subcommand and defaults to by-event.
struct InterchangeArgs {
    std::string file, source, member, team, from, thru, layout = "by-event";
    ImportOptions options;
    ReportFile report;
    bool skipNewAthletes = false;
};

// Chooses both the options addImport offers and the check and import routine runImport calls.
enum class Kind { Results, Roster, Swim, Entries };

// Prints one name/value line per count in a fixed order. The exceptions line, naming the import
// log file, appears only when some lines were not imported.
void printSummary(const ImportSummary& done) {
    printValue("complete", done.complete ? "yes" : "no");
    printValue("meets_added", std::to_string(done.meetsAdded));
    printValue("teams_added", std::to_string(done.teamsAdded));
    printValue("coaches", std::to_string(done.coaches));
    printValue("athletes_added", std::to_string(done.athletesAdded));
    printValue("athletes_updated", std::to_string(done.athletesUpdated));
    printValue("results_added", std::to_string(done.resultsAdded));
    printValue("results_replaced", std::to_string(done.resultsReplaced));
    printValue("results_kept", std::to_string(done.resultsKept));
    printValue("relays_added", std::to_string(done.relays));
    printValue("entries", std::to_string(done.entries));
    printValue("relay_entries", std::to_string(done.relayEntries));
    printValue("entries_not_imported", std::to_string(done.entriesRefused));
    printValue("lines_not_imported", std::to_string(done.linesNotImported));
    if (done.linesNotImported > 0) printValue("exceptions", importLogFile().string());
}

// Runs the steps in a fixed order: resolve the team, copy the dates, find the file, check it,
// import it. A failure in any step before the import returns false with nothing imported. args is
// taken by non-const reference because the options inside it are filled here.
bool runImport(Kind kind, InterchangeArgs& args) {
    Database& db = session().db();
    // An empty --team, which is always the case for results and entries, leaves rosterTeam as it
    // is.
    if (!args.team.empty()) {
        const auto team = chooseTeamByCode(db, args.team);
        if (!team) return false;
        args.options.rosterTeam = *team;
    }
    args.options.from = optionalDate(args.from);
    args.options.thru = optionalDate(args.thru);
    const auto file = interchangeFileToImport(args.source, args.member);
    if (!file) return false;
    // Swimming rosters have their own check. Entries are checked as entries, and both results and
    // roster files are checked as results files.
    const auto checked = kind == Kind::Swim      ? VN3SwimFileCheck(*file)
                         : kind == Kind::Entries ? VN3FileCheck(*file, vn3::ImportKind::Entries)
                                                 : VN3FileCheck(*file, vn3::ImportKind::Results);
    if (!checked) return false;
    // --no-new-athletes exists only on entries, so every other kind imports with addNewAthletes
    // true.
    args.options.addNewAthletes = !args.skipNewAthletes;
    ImportSummary done;
    switch (kind) {
    case Kind::Swim: done = VN3SwimmingImport(db, *checked, *file, args.options); break;
    case Kind::Entries: done = VN3ImportEntries(db, *checked, *file, args.options); break;
    case Kind::Results: done = VN3Import(db, *checked, *file, ImportMode::Results, args.options); break;
    case Kind::Roster: done = VN3Import(db, *checked, *file, ImportMode::Roster, args.options); break;
    }
    printSummary(done);
    // The exception report of an entries import, when asked for.
    if (kind == Kind::Entries && done.entriesRefused > 0 && wantsReportFile(args.report) &&
        !writeReportFile(EntryImportExceptions(session().reportDb()), args.report))
        return false;
    // The counts have already been printed, yet an incomplete import still makes the command fail.
    return done.complete;
}

bool runFileReport(const InterchangeArgs& args) {
    // The keys match the --layout IsMember list, and layout defaults to by-event, so at() finds
    // every value parsing lets through.
    static const std::map<std::string, FileReportLayout> layouts{
        {"athletes", FileReportLayout::Athletes},
        {"by-event", FileReportLayout::IndividualByEvent},
        {"by-name", FileReportLayout::IndividualByName},
        {"relays-by-event", FileReportLayout::RelayByEvent},
        {"relays-by-name", FileReportLayout::RelayByName}};
    const auto file = interchangeFileToImport(args.source, args.member);
    if (!file) return false;
    // Every file is checked as a results file, whatever it holds.
    const auto checked = VN3FileCheck(*file, vn3::ImportKind::Results);
    if (!checked) return false;
    const auto choice = VN3Report(session().reportDb(), *checked, layouts.at(args.layout));
    // Nothing is written when VN3Report returns no choice.
    return choice && writeReportFile(*choice, args.report);
}

// Builds one import subcommand. The options common to all four kinds come first, then those of
// this kind.
void addImport(CLI::App& family, Context& context, Kind kind, const std::string& name, const std::string& help) {
    auto args = std::make_shared<InterchangeArgs>();
    auto* command = family.add_subcommand(name, help);
    command->add_option("FILE", args->file, "The team database")->required();
    command->add_option("TCLORZIP", args->source, "The interchange file (.tcl), or a zip holding it")->required();
    command->add_option("--member", args->member, "Which interchange file of the zip (its file name)");
    command->add_flag("--overwrite-athletes", args->options.overwriteAthletes,
                      "Athletes found in the database take the file's values");
    command->add_flag("--overwrite-groups", args->options.overwriteGroups,
                      "... and also the file's group, subgroup and school year");
    command->add_flag("--competitor-numbers", args->options.competitorNumbers, "Store the file's competitor numbers");
    // Only roster and swim imports can put every athlete on one team.
    if (kind == Kind::Roster || kind == Kind::Swim)
        command->add_option("--team", args->team, "Every athlete joins the team with this code");
    if (kind == Kind::Entries) {
        command->add_flag("--no-new-athletes", args->skipNewAthletes,
                          "Athletes not in the database are not added (their entries are not imported)");
        addReportFileOptions(command, args->report, false);
    }
    if (kind == Kind::Results) {
        command->add_option("--from", args->from, "Skip meets starting before DATE")->check(isoDate);
        command->add_option("--thru", args->thru, "Skip meets starting after DATE")->check(isoDate);
        command->add_flag("--replace-results", args->options.replaceResults, "Overwrite results already stored");
    }
    command->callback([args, kind, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [args, kind] {
            // The report database is opened first, and the && skips the import when that fails.
            return session().openReportDb() && runImport(kind, *args);
        });
    });
}

void addFileReport(CLI::App& family, Context& context) {
    auto args = std::make_shared<InterchangeArgs>();
    // Reads the file only: the callback runs runFileReport, which never calls an import routine.
    auto* command = family.add_subcommand("report", "What an interchange file holds, as a report (the database "
                                                    "is not changed)");
    command->add_option("FILE", args->file, "The team database")->required();
    command->add_option("TCLORZIP", args->source, "The interchange file (.tcl), or a zip holding it")->required();
    command->add_option("--member", args->member, "Which interchange file of the zip (its file name)");
    command->add_option("--layout", args->layout, "athletes, by-event, by-name, relays-by-event or relays-by-name")
        ->check(CLI::IsMember({"athletes", "by-event", "by-name", "relays-by-event", "relays-by-name"}))
        ->capture_default_str();
    addReportFileOptions(command, args->report, true);
    command->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [args] {
            return session().openReportDb() && runFileReport(*args);
        });
    });
}

}  // namespace

// Adds the four imports and the file report to the import family in this order.
void addInterchangeImports(CLI::App& importFamily, Context& context) {
    addImport(importFamily, context, Kind::Results, "results",
              "Meets, teams, coaches, athletes, results and relays of an interchange file; prints the counts");
    addImport(importFamily, context, Kind::Roster, "roster", "Teams, coaches and athletes of an interchange file");
    addImport(importFamily, context, Kind::Swim, "swim", "The athletes of a swimming roster file");
    addImport(importFamily, context, Kind::Entries, "entries",
              "The entries of one meet; entries that cannot be placed are listed by the exception report");
    addFileReport(importFamily, context);
}

}  // namespace sk::cli
