// meet add | list: the meets of a team database.

#include <iostream>
#include <memory>

#include "cli/command_registry.h"
#include "cli/date_option.h"
#include "cli/open_database_command.h"
#include "core/app/session.h"
#include "core/screens/meet_record.h"

namespace sk::cli {
namespace {

// kind defaults to "T&F", and indoor false means an outdoor meet. end stays empty when --end is
// not given.
struct AddArgs {
    std::string file, name, start, end, kind = "T&F";
    bool indoor = false;
};

// Fills a new record through MeetEditor and saves it, so the meet gets the same checks the editor
// applies. startNew must come before the fields are set. A refused save returns false and prints
// nothing.
void installAdd(CLI::App& meet, Context& context) {
    auto args = std::make_shared<AddArgs>();
    auto* add = meet.add_subcommand("add", "Add a meet with the checks of the meet window");
    add->add_option("FILE", args->file, "The database file")->required();
    add->add_option("--name", args->name, "Meet name")->required();
    add->add_option("--start", args->start, "Start date, YYYY-MM-DD")->required()->check(isoDate);
    add->add_option("--end", args->end, "End date, YYYY-MM-DD")->check(isoDate);
    add->add_option("--kind", args->kind, "T&F (default), CC or RR")->check(CLI::IsMember({"T&F", "CC", "RR"}));
    add->add_flag("--indoor", args->indoor, "An indoor meet (default outdoors)");
    add->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            MeetEditor editor(session().db());
            editor.startNew();
            editor.record.name = args->name;
            editor.record.start = optionalDate(args->start);
            editor.record.end = optionalDate(args->end);
            // --kind allows only T&F, CC or RR, so value_or's TrackAndField is used only when
            // meetKindFromCode has no kind for the code.
            editor.record.kind = meetKindFromCode(args->kind).value_or(MeetKind::TrackAndField);
            editor.record.indoor = args->indoor;
            if (!editor.save()) return false;
            // The key is read only after a successful save.
            printValue("meet", std::to_string(*editor.record.key));
            return true;
        });
    });
}

void installList(CLI::App& meet, Context& context) {
    // list needs only the file path, so a shared string takes the place of an argument struct.
    auto file = std::make_shared<std::string>();
    auto* list = meet.add_subcommand("list", "List the meets, newest first");
    list->add_option("FILE", *file, "The database file")->required();
    list->callback([file, &context] {
        context.exitCode = withOpenDatabase(*file, context, [] {
            std::cout << "meet\tname\tstart\tend\tkind\tcourse\n";
            for (const auto& m : listMeets(session().db()))
                std::cout << m.key << '\t' << m.name << '\t' << dateText(m.start) << '\t' << dateText(m.end) << '\t'
                          << meetKindCode(m.kind) << '\t' << (m.indoor ? "I" : "O") << '\n';
            return true;
        });
    });
}

const Registration registration{"meet", [](CLI::App& app, Context& context) {
    auto* meet = app.add_subcommand("meet", "Add or list meets");
    meet->require_subcommand(1);
    installAdd(*meet, context);
    installList(*meet, context);
}};

}  // namespace
}  // namespace sk::cli
