#pragma once
// The event options the records and standards commands share: which event, sex and age a record
// or standard is for, and the mark typed for it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/domain/marks.h"

namespace sk::cli {

// A subcommand of `parent` that takes the database FILE into `args->file` and runs `action` on the
// open database.
template <typename Args>
CLI::App* databaseSubcommand(CLI::App& parent, Context& context, const std::string& name, const std::string& help,
                             const std::shared_ptr<Args>& args, std::function<bool(Database&)> action) {
    auto* command = parent.add_subcommand(name, help);
    command->add_option("FILE", args->file, "The database file")->required();
    command->callback([args, action, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] { return action(session().db()); });
    });
    return command;
}

struct ListEventArgs {
    int event = 0;
    std::string distance;  // text: the Mile Run may be typed with a decimal point
    std::string unit = "M";
    std::string sex;
    std::string ages;      // "LO-HI"
    int bracket = 0;
    std::string division;
    bool relay = false;
    std::string note;
    std::string mark;
};

// --event, --distance, --unit, --sex, --bracket, --division, --note and MARKTEXT. `--age` and
// `--relay` differ between the commands and are added by each.
void addListEventOptions(CLI::App& command, ListEventArgs& args);

// LO-HI as two ages; nothing, after the refusal's message, for any other text.
std::optional<std::pair<int, int>> readAgeRange(const std::string& text);

// The distance, the mark and the ages (every age when none is given) of the options, read as the
// record and standard screens read them. Nothing, after the refusal's message, when one is refused.
struct ListEventMark {
    std::int32_t distance = 0;
    ParsedMark mark;
    int loAge = 0;
    int hiAge = 99;
};
std::optional<ListEventMark> readEventMark(const ListEventArgs& args);

}  // namespace sk::cli
