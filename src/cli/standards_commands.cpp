// standards files | create | add | multiple | check | export | import: the standard files of a team
// database and the look-up of a mark.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/list_event_options.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/standard_files.h"
#include "core/domain/standard_lookup.h"
#include "core/i18n/local_string.h"
#include "core/interchange/standards_transfer.h"

namespace sk::cli {
namespace {

struct StandardsArgs {
    std::string file;
    std::string name, description, grouping, standardFile, to, input;
    bool worseThan = false;
    std::optional<int> age;
    std::string relayAges;
    std::vector<std::string> names;
    ListEventArgs event;
};

bool printFiles(Database& db) {
    std::cout << "name\tdescription\tgrouping\tbetter_than\trows\n";
    for (const auto& file : LoadStandardFiles(db))
        std::cout << file.stdFile << '\t' << file.descript << '\t' << file.ageGroups << '\t'
                  << (file.betterThan ? "yes" : "no") << '\t' << LoadStandardRows(db, file.stdFile).size() << '\n';
    return true;
}

bool addStandard(Database& db, const StandardsArgs& args) {
    const auto read = readEventMark(args.event);
    if (!read) return false;
    StandardRow row;
    row.event = args.event.event;
    row.distance = read->distance;
    row.score = read->mark.mark;
    row.english = read->mark.unit;
    row.sex = args.event.sex;
    row.ir = args.event.relay ? "R" : "I";
    row.evSpec = args.event.note;
    row.bracket = args.event.bracket;
    row.division = args.event.division;
    row.loAge = read->loAge;
    row.hiAge = read->hiAge;
    const auto key = AddStandardRow(db, args.standardFile, row);
    if (key) printValue("standard", std::to_string(*key));
    return key.has_value();
}

bool checkMark(Database& db, const StandardsArgs& args) {
    const auto read = readEventMark(args.event);
    if (!read) return false;
    StandardQuery query;
    query.mark = read->mark.mark;
    query.unit = read->mark.unit;
    query.sex = args.event.sex;
    query.distance = read->distance;
    query.event = args.event.event;
    query.evSpec = args.event.note;
    query.age = args.age;
    query.bracket = args.event.bracket;
    query.division = args.event.division;
    if (!args.relayAges.empty()) {
        const auto range = readAgeRange(args.relayAges);
        if (!range) return false;
        query.relay = true;
        query.age = range->first * 100 + range->second;
    }
    const auto standards = OpenStandards(db, args.standardFile);
    if (standards.files.empty() && !standards.multiple) {
        showMessage(GetLocalString(13579, "Standard File not found"));
        return false;
    }
    printValue("standard", GetStandard(standards, query));
    return true;
}

const Registration registration{"standards", [](CLI::App& app, Context& context) {
    auto* standards = app.add_subcommand("standards", "Standard files: create, add rows, check a mark, export and import");
    standards->require_subcommand(1);

    auto files = std::make_shared<StandardsArgs>();
    databaseSubcommand(*standards, context, "files", "List the standard files", files, printFiles);

    auto create = std::make_shared<StandardsArgs>();
    auto* createCommand = databaseSubcommand(*standards, context, "create", "Create a standard file", create,
                                           [create](Database& db) {
                                               const auto grouping = listGroupingFromWord(create->grouping);
                                               return CreateStandardFile(
                                                   db, {create->name, create->description,
                                                        grouping ? listGroupingCode(*grouping) : "", !create->worseThan});
                                           });
    createCommand->add_option("--name", create->name, "The file's name and designator (up to four letters)")->required();
    createCommand->add_option("--desc", create->description, "Its description");
    createCommand->add_option("--grouping", create->grouping, "open, age, bracket or division")
        ->required()
        ->check(CLI::IsMember({"open", "age", "bracket", "division"}));
    createCommand->add_flag("--worse-than", create->worseThan, "A mark meets the standard when it is worse");

    auto add = std::make_shared<StandardsArgs>();
    auto* addCommand = databaseSubcommand(*standards, context, "add", "Add a standard to a file", add,
                                        [add](Database& db) { return addStandard(db, *add); });
    addCommand->add_option("--file", add->standardFile, "The standard file's name")->required();
    addListEventOptions(*addCommand, add->event);
    addCommand->add_option("--age", add->event.ages, "Age group LO-HI");
    addCommand->add_flag("--relay", add->event.relay, "A relay standard");

    auto multiple = std::make_shared<StandardsArgs>();
    databaseSubcommand(*standards, context, "multiple", "Choose the multiple standards (STAN1 to STAN5)", multiple,
                     [multiple](Database& db) { return SaveMultipleStandards(db, multiple->names); })
        ->add_option("NAMES", multiple->names, "One to five standard files, the first checked first")
        ->required();

    auto check = std::make_shared<StandardsArgs>();
    auto* checkCommand = databaseSubcommand(*standards, context, "check", "The standard a mark meets", check,
                                          [check](Database& db) { return checkMark(db, *check); });
    checkCommand->add_option("--file", check->standardFile, "A standard file's name, or MULT")->required();
    addListEventOptions(*checkCommand, check->event);
    checkCommand->add_option("--age", check->age, "The athlete's age")->check(CLI::Range(0, 99));
    checkCommand->add_option("--relay", check->relayAges, "A relay of the age range LO-HI");

    auto exportArgs = std::make_shared<StandardsArgs>();
    auto* exportCommand = databaseSubcommand(*standards, context, "export", "Write a standard file as a standards file",
                                           exportArgs, [exportArgs](Database& db) {
                                               const auto file =
                                                   ExportStandards(db, exportArgs->standardFile, exportArgs->to);
                                               if (file) printValue("file", file->string());
                                               return file.has_value();
                                           });
    exportCommand->add_option("--file", exportArgs->standardFile, "The standard file's name")->required();
    exportCommand->add_option("--to", exportArgs->to, "The folder to write to")->required()->check(CLI::ExistingDirectory);

    auto importArgs = std::make_shared<StandardsArgs>();
    auto* importCommand = databaseSubcommand(
        *standards, context, "import", "Read a standards file (or a zip holding one)", importArgs,
        [importArgs](Database& db) {
            const auto count = ImportStandards(
                db, importArgs->input,
                importArgs->name.empty() ? std::nullopt : std::optional<std::string>(importArgs->name));
            if (count) printValue("standards", std::to_string(*count));
            return count.has_value();
        });
    importCommand->add_option("TCLORZIP", importArgs->input, "The standards file or a zip file")->required();
    importCommand->add_option("--name", importArgs->name, "The standard's name (instead of the file's)");
}};

}  // namespace
}  // namespace sk::cli
