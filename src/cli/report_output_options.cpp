#include "cli/report_output_options.h"

#include "cli/open_database_command.h"
#include "core/app/session.h"

namespace sk::cli {

CLI::App* addReportSubcommand(CLI::App& report, Context& context, const std::string& name, const std::string& help,
                              std::shared_ptr<ReportOutput> output, PrepareReport prepare) {
    auto* command = report.add_subcommand(name, help);
    command->add_option("FILE", output->file, "The database file")->required();
    addReportFileOptions(command, *output, true);
    command->callback([output, prepare, &context] {
        context.exitCode = withOpenDatabase(output->file, context, [&] {
            if (!session().openReportDb()) return false;
            const auto choice = prepare();
            return choice && writeReportFile(*choice, *output);
        });
    });
    return command;
}

}  // namespace sk::cli
