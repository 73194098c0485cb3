/*
 * Opens a database with the context's password, exclusive unless shared, runs one action, closes
 * it and turns the outcome into an exit status.
 */
#include "cli/open_database_command.h"

#include "core/app/open_database.h"
#include "core/app/session.h"

namespace sk::cli {

int withOpenDatabase(const std::string& file, const Context& context, const std::function<bool()>& action,
                     bool shared) {
    session().setPassword(context.password);
    session().exclusive = !shared;
    const bool opened = openDatabase(file);
    const bool done = opened && action();
    // Reached even when the open failed; in that case the short-circuit has already skipped the
    // action.
    CloseCurrentDB();
    return done ? 0 : 1;
}

}  // namespace sk::cli
