// stridekeeper-cli: the command-line front end over the core of the system.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/terminal_ui.h"
#include "core/app/paths.h"
#include "core/app/version.h"
#include "core/i18n/language_choice.h"
#include "core/i18n/local_string.h"

int main(int argc, char** argv) {
    CLI::App app{"StrideKeeper: a track and field team's history, from the command line.", "stridekeeper-cli"};
    // Zero or one top-level command. With none, main prints the help and returns 0.
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", sk::kVersion);

    std::string home;
    int language = sk::kEnglishLocale;
    bool yes = false, no = false;
    sk::cli::Context context;
    app.add_option("--home", home, "Program home folder (system database, logs, reports)");
    auto* yesFlag = app.add_flag("--yes", yes, "Answer Yes to every question");
    app.add_flag("--no", no, "Answer No to every question")->excludes(yesFlag);
    app.add_option("--lang", language, "Interface language: 1033 English, 1034 Spanish, 1031 German, 3084 French");
    app.add_option("--password", context.password, "Database password (default: the setting)");

    // Every registered command tree is installed on the same app and shares the one Context, so
    // their callbacks can set its exit code.
    for (auto& [name, install] : sk::cli::registrations()) install(app, context);

    // The global options take effect before any command runs.
    std::unique_ptr<sk::cli::TerminalUi> terminal;
    app.parse_complete_callback([&] {
        if (!home.empty()) sk::paths::setProgramHome(home);
        sk::useLanguage(language);
        // --yes gives a fixed true answer and --no a fixed false one; CLI11 refuses both together.
        // Neither gives no fixed answer.
        terminal = std::make_unique<sk::cli::TerminalUi>(yes ? std::optional<bool>{true}
                                                             : no ? std::optional<bool>{false} : std::nullopt);
        sk::setUi(terminal.get());
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the message. Help and version requests return 0, and every other parse
        // error returns 2.
        const int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
        return 0;
    }
    // The exit code is whatever the command's callback stored in the context.
    return context.exitCode;
}
