// backup | restore: zipped backups of a team database and their restore.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/backup/backup.h"
#include "core/backup/restore.h"

namespace sk::cli {
namespace {

void installBackup(CLI::App& app, Context& context) {
    struct Args {
        std::string file, folder, comment;
    };
    auto args = std::make_shared<Args>();
    auto* command = app.add_subcommand("backup", "Back up a database into the next numbered zip of a folder");
    command->add_option("FILE", args->file, "The database file")->required();
    command->add_option("--to", args->folder, "The folder of the backups")->required()->check(CLI::ExistingDirectory);
    command->add_option("--comment", args->comment, "A comment kept in the zip (150 characters)");
    command->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            const auto zip = backup::Backup(args->folder, args->comment);
            if (zip) printValue("backup", zip->string());
            return zip.has_value();
        });
    });
}

void installRestore(CLI::App& app, Context& context) {
    struct Args {
        std::string zip, over, beside, name, into;
        bool open = false;
    };
    auto args = std::make_shared<Args>();
    auto* command = app.add_subcommand("restore", "Restore a backup zip over a database, beside it or into a folder");
    command->add_option("ZIP", args->zip, "The backup zip")->required()->check(CLI::ExistingFile);
    auto* over = command->add_option("--over", args->over, "Replace this database with the backup");
    auto* beside = command->add_option("--beside", args->beside, "Restore beside this database (with --as)");
    auto* into = command->add_option("--into", args->into, "Restore into this folder")->check(CLI::ExistingDirectory);
    command->add_option("--as", args->name, "Name of the restored database (default: the backup's own)");
    command->add_flag("--open", args->open, "Open the restored database once (the open brings an older layout up to date)");
    over->excludes(beside)->excludes(into);
    beside->excludes(into);
    command->callback([args, &context] {
        if (args->over.empty() && args->beside.empty() && args->into.empty())
            throw CLI::ValidationError("restore", "one of --over, --beside or --into is needed");
        const auto run = [&](const backup::RestoreRequest& request) {
            const auto info = backup::ReadBackup(args->zip);
            if (!info) return false;
            std::cerr << backup::backupSummary(*info) << '\n';
            const auto restored = backup::Restore(*info, request);
            if (restored) printValue("database", restored->string());
            return restored.has_value();
        };
        if (!args->into.empty()) {
            session().setPassword(context.password);
            context.exitCode = run({.choice = backup::RestoreChoice::IntoFolder,
                                    .name = args->name,
                                    .folder = args->into,
                                    .makeCurrent = args->open})
                                   ? 0
                                   : 1;
            if (session().isOpen()) CloseCurrentDB();
            return;
        }
        const bool overCurrent = !args->over.empty();
        context.exitCode = withOpenDatabase(overCurrent ? args->over : args->beside, context, [&] {
            return run({.choice = overCurrent ? backup::RestoreChoice::OverCurrent : backup::RestoreChoice::BesideCurrent,
                        .name = args->name,
                        .makeCurrent = args->open});
        });
    });
}

const Registration registration{"backup", [](CLI::App& app, Context& context) {
    installBackup(app, context);
    installRestore(app, context);
}};

}  // namespace
}  // namespace sk::cli
