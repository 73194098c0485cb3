// age: an athlete's age in whole years on a date.

#include <memory>

#include "cli/command_registry.h"
#include "core/db/date.h"
#include "core/domain/age.h"

namespace sk::cli {
namespace {

struct AgeArgs {
    std::string birth;
    std::string on;
};

const CLI::Validator isoDate{[](std::string& text) {
                                return parseIsoDate(text) ? std::string{} : "not a date (YYYY-MM-DD): " + text;
                            },
                            "DATE"};

const Registration registration{"age", [](CLI::App& app, Context&) {
    auto args = std::make_shared<AgeArgs>();
    auto* age = app.add_subcommand("age", "Print the age in whole years of someone born on a date");
    age->add_option("--birth", args->birth, "Birth date, YYYY-MM-DD")->required()->check(isoDate);
    age->add_option("--on", args->on, "The date the age counts on, YYYY-MM-DD")->required()->check(isoDate);
    age->callback([args] { printValue("age", std::to_string(GetAge(parseIsoDate(args->birth), parseIsoDate(args->on)))); });
}};

}  // namespace
}  // namespace sk::cli
