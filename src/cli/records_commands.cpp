// records lists | create | list | add | export | import: the record lists of a team database.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/date_option.h"
#include "cli/list_event_options.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/record_entry.h"
#include "core/domain/record_lists.h"
#include "core/i18n/local_string.h"
#include "core/interchange/records_transfer.h"
#include "core/util/text.h"

namespace sk::cli {
namespace {

// Each subcommand gets its own instance and uses only the fields its options bind. event gathers
// the event and mark options that readEventMark reads.
struct RecordsArgs {
    std::string file;
    std::int64_t list = 0;
    std::string name, grouping, flag, holder, affiliation, date, to, tclFile;
    bool indoor = false, outdoor = false;
    ListEventArgs event;
};

// Prints one tab-separated row per record list with its record count, fetched by one recordCount
// call per list. It always succeeds, even when there are no lists.
bool printLists(Database& db) {
    std::cout << "record\tname\tkind\tgrouping\tflag\trecords\n";
    for (const auto& list : LoadRecordLists(db))
        std::cout << list.record << '\t' << list.descript << '\t' << (list.indoor() ? "indoor" : "outdoor") << '\t'
                  << list.ageGroups << '\t' << list.flag << '\t' << recordCount(db, list.record) << '\n';
    return true;
}

bool printRecords(Database& db, std::int64_t list) {
    // An unknown list number shows a message and gives exit 1 before any header is printed.
    if (!findRecordList(db, list)) {
        showMessage(GetLocalString(13539, "You must open a record file first."));
        return false;
    }
    std::cout << "event\tdistance\tsex\tkind\tages\tbracket\tdivision\tnote\tmark\ttiming\tholder\taffiliation\tdate\n";
    // Ages print as loAge-hiAge, and the mark is formatted from score using the event and the
    // mark's unit.
    for (const auto& r : LoadRecords(db, list))
        std::cout << r.event << '\t' << r.distance << '\t' << r.sex << '\t' << r.ir << '\t' << r.loAge << '-'
                  << r.hiAge << '\t' << r.bracket << '\t' << r.division << '\t' << r.evSpec << '\t'
                  << FormatMark(r.score, r.event, r.markYm) << '\t' << r.timing << '\t' << r.recText << '\t'
                  << r.affiliation << '\t' << r.dateText() << '\n';
    return true;
}

bool createList(Database& db, const RecordsArgs& args) {
    const auto grouping = listGroupingFromWord(args.grouping);
    // An unrecognised grouping word would store an empty code, though the parser lets only the
    // four known words through.
    const auto key = SaveRecordList(db, {0, args.name, grouping ? listGroupingCode(*grouping) : "",
                                         args.indoor ? "I" : "O", args.flag});
    if (key) printValue("record", std::to_string(*key));
    return key.has_value();
}

bool addRecord(Database& db, const RecordsArgs& args) {
    const auto read = readEventMark(args.event);
    // If the event, mark or ages cannot be read, the command ends with exit 1 and saves nothing.
    if (!read) return false;
    RecordRow row;
    row.record = args.list;
    row.event = args.event.event;
    row.distance = read->distance;
    row.eventYm = args.event.unit;
    row.markYm = read->mark.unit;
    row.score = read->mark.mark;
    row.timing = read->mark.timing;
    row.sex = args.event.sex;
    // The --relay flag stores R; otherwise the row stores I.
    row.ir = args.event.relay ? "R" : "I";
    row.evSpec = args.event.note;
    row.bracket = args.event.bracket;
    row.division = args.event.division;
    row.loAge = read->loAge;
    row.hiAge = read->hiAge;
    row.recText = args.holder;
    row.affiliation = args.affiliation;
    // Month and day are stored as text zero-padded to two digits, so month 3 becomes 03; the year
    // is stored as plain digits.
    if (const auto date = optionalDate(args.date)) {
        row.recMonth = zeroPadded(static_cast<unsigned>(date->month()), 2);
        row.recDay = zeroPadded(static_cast<unsigned>(date->day()), 2);
        row.recYear = std::to_string(static_cast<int>(date->year()));
    }
    const auto saved = SaveRecordEntry(db, row);
    // The table is indexed by the RecordSaved value, so the order of the words must follow that
    // enum's values.
    static constexpr const char* kOutcome[] = {"refused", "added", "tied", "replaced"};
    printValue("outcome", kOutcome[static_cast<int>(saved)]);
    // Only a refusal fails; tied and replaced both give exit 0.
    return saved != RecordSaved::Refused;
}

const Registration registration{"records", [](CLI::App& app, Context& context) {
    auto* records = app.add_subcommand("records", "Record lists: create, list, add records, export and import");
    records->require_subcommand(1);

    auto lists = std::make_shared<RecordsArgs>();
    // databaseSubcommand returns the new subcommand, so each block adds its own options to it
    // afterwards.
    databaseSubcommand(*records, context, "lists", "List the record lists", lists, printLists);

    auto create = std::make_shared<RecordsArgs>();
    auto* createCommand =
        databaseSubcommand(*records, context, "create", "Create a record list", create,
                       [create](Database& db) { return createList(db, *create); });
    createCommand->add_option("--name", create->name, "The list's name")->required();
    // The option group requires exactly one of --indoor and --outdoor, so in createList outdoor is
    // simply not indoor.
    auto* kind = createCommand->add_option_group("kind", "--indoor or --outdoor");
    kind->add_flag("--indoor", create->indoor, "An indoor list");
    kind->add_flag("--outdoor", create->outdoor, "An outdoor list");
    kind->require_option(1);
    createCommand->add_option("--grouping", create->grouping, "open, age, bracket or division")
        ->required()
        ->check(CLI::IsMember({"open", "age", "bracket", "division"}));
    createCommand->add_option("--flag", create->flag, "The flag printed beside a new record (X hides the list)");

    auto list = std::make_shared<RecordsArgs>();
    databaseSubcommand(*records, context, "list", "List the records of a list", list,
                   [list](Database& db) { return printRecords(db, list->list); })
        ->add_option("--list", list->list, "The list's number")
        ->required();

    auto add = std::make_shared<RecordsArgs>();
    auto* addCommand = databaseSubcommand(*records, context, "add", "Enter a record (a tie or a better mark asks first)",
                                      add, [add](Database& db) { return addRecord(db, *add); });
    addCommand->add_option("--list", add->list, "The list's number")->required();
    addListEventOptions(*addCommand, add->event);
    // --age is read as LO-HI through the event options, from which readEventMark yields loAge and
    // hiAge.
    addCommand->add_option("--age", add->event.ages, "Age group LO-HI");
    addCommand->add_flag("--relay", add->event.relay, "A relay record");
    addCommand->add_option("--holder", add->holder, "The record holder")->required();
    addCommand->add_option("--affiliation", add->affiliation, "The holder's team");
    // The option is required, so addRecord always has a date string; isoDate checks its form.
    addCommand->add_option("--date", add->date, "The date the record was set")->required()->check(isoDate);

    auto exportArgs = std::make_shared<RecordsArgs>();
    auto* exportCommand = databaseSubcommand(*records, context, "export", "Write a list as a records file", exportArgs,
                                         [exportArgs](Database& db) {
                                             // The written path comes back from ExportRecords and
                                             // is printed as file; an empty result gives exit 1.
                                             const auto file = ExportRecords(db, exportArgs->list, exportArgs->to);
                                             if (file) printValue("file", file->string());
                                             return file.has_value();
                                         });
    exportCommand->add_option("--list", exportArgs->list, "The list's number")->required();
    exportCommand->add_option("--to", exportArgs->to, "The folder to write to")->required()->check(CLI::ExistingDirectory);

    auto importArgs = std::make_shared<RecordsArgs>();
    auto* importCommand = databaseSubcommand(*records, context, "import", "Read a records file as a list", importArgs,
                                         [importArgs](Database& db) {
                                             const auto count = ImportRecords(
                                                 db, importArgs->tclFile,
                                                 importArgs->name.empty() ? std::nullopt
                                                                          : std::optional<std::string>(importArgs->name));
                                             // The imported count prints as records; an empty
                                             // result gives exit 1.
                                             if (count) printValue("records", std::to_string(*count));
                                             return count.has_value();
                                         });
    importCommand->add_option("TCLFILE", importArgs->tclFile, "The records file")->required();
    importCommand->add_option("--name", importArgs->name, "The list's name (instead of the file's)");
}};

}  // namespace
}  // namespace sk::cli
