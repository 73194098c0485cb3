/*
 * Maps an SQLite failure to a DbError. Exact constraint codes are checked first, then the primary
 * code in the low byte of the extended code picks the kind. A refused check constraint gets a
 * readable message, built by reading the constraint name "TABLE.Field:kind:argument" out of the
 * engine's text.
 */
#include "core/db/engine_error.h"

#include <sqlite3.h>

#include <string>

namespace sk {
namespace {

// Field checks are named "TABLE.Field:kind:argument" when the table is created, so that a refused
// write can say which field and why.
DbError checkFailure(std::string_view engineMessage, int rc) {
    constexpr std::string_view marker = "CHECK constraint failed: ";
    auto pos = engineMessage.find(marker);
    // Without the marker, `name` is empty and both colon searches give npos, so the raw engine
    // message is kept as OutOfRange. For example, "CHECK constraint failed: ATHLETE.Last:size:30"
    // gives the field "ATHLETE.Last", the kind "size" and the argument "30".
    std::string_view name = pos == std::string_view::npos ? std::string_view{} : engineMessage.substr(pos + marker.size());
    const auto colon1 = name.find(':');
    const auto colon2 = colon1 == std::string_view::npos ? colon1 : name.find(':', colon1 + 1);
    if (colon2 == std::string_view::npos)
        return DbError(DbErrorKind::OutOfRange, std::string(engineMessage), rc);
    const std::string field(name.substr(0, colon1));
    const std::string_view kind = name.substr(colon1 + 1, colon2 - colon1 - 1);
    const std::string argument(name.substr(colon2 + 1));
    if (kind == "size")
        return DbError(DbErrorKind::TooLong, "The text for " + field + " is longer than " + argument + " characters.", rc);
    if (kind == "empty")
        return DbError(DbErrorKind::Required, "The field " + field + " cannot hold an empty text.", rc);
    // Any kind other than "size" or "empty" is reported as a range check, with the argument text
    // placed after "from" unchanged.
    return DbError(DbErrorKind::OutOfRange, "The value for " + field + " must be a whole number from " + argument + ".", rc);
}

}  // namespace

void throwEngineError(sqlite3* handle, int rc, std::string_view context) {
    // Without a handle only `rc` is known, so it stands in for the extended code and
    // sqlite3_errstr supplies the generic text.
    const int extended = handle ? sqlite3_extended_errcode(handle) : rc;
    std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    if (!context.empty()) message += " (" + std::string(context) + ")";
    // Extended constraint codes must be matched before masking, because masking turns them all
    // into SQLITE_CONSTRAINT, which the second switch sends to Other.
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        throw DbError(DbErrorKind::Duplicate, "Duplicate values refused by a unique index: " + message, extended);
    case SQLITE_CONSTRAINT_CHECK: throw checkFailure(message, extended);
    case SQLITE_CONSTRAINT_NOTNULL: throw DbError(DbErrorKind::Required, message, extended);
    default: break;
    }
    // The low byte is the primary code, so SQLITE_IOERR_WRITE masks to SQLITE_IOERR and becomes
    // Io.
    switch (extended & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw DbError(DbErrorKind::InUse, message, extended);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: throw DbError(DbErrorKind::Damaged, message, extended);
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM: throw DbError(DbErrorKind::Io, message, extended);
    case SQLITE_MISMATCH:
    case SQLITE_RANGE: throw DbError(DbErrorKind::OutOfRange, message, extended);
    default: throw DbError(DbErrorKind::Other, message, extended);
    }
}

}  // namespace sk
