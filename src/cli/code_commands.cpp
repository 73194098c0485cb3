// code add | rename | remove | list: the codes of a team database.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/screens/codes.h"

namespace sk::cli {
namespace {

struct CodeArgs {
    std::string file;
    int type = 0;
    std::string code, description, to;
};

// Adds FILE and --type to a code command and runs `action` on the open database.
CLI::App* codeCommand(CLI::App& code, Context& context, const std::string& name, const std::string& help,
                      const std::shared_ptr<CodeArgs>& args, std::function<bool(Database&)> action) {
    auto* command = code.add_subcommand(name, help);
    command->add_option("FILE", args->file, "The database file")->required();
    command->add_option("--type", args->type, "0 group, 1 subgroup, 2 school year, 3 meet type, 4 division, 5 region")
        ->required()
        ->check(CLI::Range(0, 5));
    command->callback([args, action, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] { return action(session().db()); });
    });
    return command;
}

void installList(CLI::App& code, Context& context) {
    auto file = std::make_shared<std::string>();
    auto* list = code.add_subcommand("list", "List the codes by type and code");
    list->add_option("FILE", *file, "The database file")->required();
    list->callback([file, &context] {
        context.exitCode = withOpenDatabase(*file, context, [] {
            std::cout << "type\tcode\tdescription\n";
            for (const auto& row : ListCodes(session().db(), std::nullopt))
                std::cout << row.type << '\t' << row.code << '\t' << row.description << '\n';
            return true;
        });
    });
}

const Registration registration{"code", [](CLI::App& app, Context& context) {
    auto* code = app.add_subcommand("code", "Add, rename, remove or list codes");
    code->require_subcommand(1);

    auto add = std::make_shared<CodeArgs>();
    auto* addCommand = codeCommand(*code, context, "add", "Add a code", add, [add](Database& db) {
        return SaveCode(db, add->type, add->code, add->description, std::nullopt);
    });
    addCommand->add_option("--code", add->code, "The code")->required();
    addCommand->add_option("--desc", add->description, "Its description")->required();

    auto rename = std::make_shared<CodeArgs>();
    auto* renameCommand = codeCommand(*code, context, "rename", "Rename a code everywhere it is used (merging it into an existing one)",
                                      rename, [rename](Database& db) {
                                          return RenameCode(db, rename->type, rename->code, rename->to);
                                      });
    renameCommand->add_option("--from", rename->code, "The code as it is")->required();
    renameCommand->add_option("--to", rename->to, "The new code")->required();

    auto remove = std::make_shared<CodeArgs>();
    auto* removeCommand = codeCommand(*code, context, "remove", "Remove a code and clear it where it is used", remove,
                                      [remove](Database& db) { return RemoveCode(db, remove->type, remove->code); });
    removeCommand->add_option("--code", remove->code, "The code")->required();

    installList(*code, context);
}};

}  // namespace
}  // namespace sk::cli
