// vn3 checksum | check | dump: interchange files from the command line.

#include <iostream>
#include <map>
#include <memory>

#include "cli/command_registry.h"
#include "core/interchange/vn3_checksum.h"
#include "core/interchange/vn3_dump.h"
#include "core/interchange/vn3_file_check.h"
#include "core/util/text.h"
#include "core/util/windows1252.h"

namespace {

struct Vn3Options {
    std::string text;
    std::string file;
    std::string kind = "results";
    bool swim = false;
};

const sk::cli::Registration registration{"vn3", [](CLI::App& app, sk::cli::Context& context) {
    auto* vn3 = app.add_subcommand("vn3", "Interchange files: checksums, the file check, a listing of the lines");
    vn3->require_subcommand(1);
    auto options = std::make_shared<Vn3Options>();

    auto* checksum = vn3->add_subcommand("checksum", "Prints the checksum of TEXT (columns 1-116 of a line, "
                                                     "1-128 of a swimming line with --swim)");
    checksum->add_option("TEXT", options->text, "The text, as it would stand in the file")->required();
    checksum->add_flag("--swim", options->swim, "Use the checksum of swimming roster lines");
    checksum->callback([options] {
        // The checksum counts the file's 8-bit codes, not the UTF-8 bytes of the terminal.
        const std::string bytes = sk::toWindows1252(options->text);
        sk::cli::printValue("checksum", options->swim ? sk::VN3SwimChecksum(bytes) : sk::VN3Checksum(bytes));
    });

    auto* check = vn3->add_subcommand("check", "Runs the import's file check; prints lines=, type= and creator=");
    check->add_option("FILE", options->file, "The interchange file")->required();
    check->add_option("--kind", options->kind, "The import that asks (results, entries or records)")
        ->check(CLI::IsMember({"results", "entries", "records"}));
    check->add_flag("--swim", options->swim, "Check a swimming roster file");
    check->callback([options, &context] {
        static const std::map<std::string, sk::vn3::ImportKind> kinds{{"results", sk::vn3::ImportKind::Results},
                                                                      {"entries", sk::vn3::ImportKind::Entries},
                                                                      {"records", sk::vn3::ImportKind::Records}};
        const auto checked = options->swim ? sk::VN3SwimFileCheck(options->file)
                                           : sk::VN3FileCheck(options->file, kinds.at(options->kind));
        if (!checked) {
            context.exitCode = 1;
            return;
        }
        sk::cli::printValue("lines", std::to_string(checked->lines.size()));
        sk::cli::printValue("type", sk::zeroPadded(checked->fileType % 100, 2));
        sk::cli::printValue("creator", checked->creator);
    });

    auto* dump = vn3->add_subcommand("dump", "Prints each line's type and the fields it carries, as read");
    dump->add_option("FILE", options->file, "The interchange file")->required();
    dump->callback([options, &context] {
        const auto lines = sk::VN3ReadLines(options->file);
        if (!lines) {
            context.exitCode = 1;
            return;
        }
        for (const auto& line : sk::VN3Dump(*lines)) std::cout << line << '\n';
    });
}};

}  // namespace
