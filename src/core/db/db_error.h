#pragma once
// The one exception type of the storage layer. Callers that must react to a particular failure
// (a wrong password, a file in use, a damaged file, a duplicate key) test `kind()`; everything
// else goes to error reporting as it is.

#include <stdexcept>
#include <string>

namespace sk {

enum class DbErrorKind {
    WrongPassword,  // the file has a password and the one given does not match
    InUse,          // another program holds the file (exclusively, or is writing)
    Damaged,        // not a database file, or its pages are corrupt
    NotFound,       // the file does not exist
    Duplicate,      // a unique index refused the row
    TooLong,        // a text longer than its field's size
    OutOfRange,     // a number outside its field's type, or not a number at all
    Required,       // a required field left empty
    Io,             // the file could not be read or written (permissions, disk full)
    Other,
};

class DbError : public std::runtime_error {
public:
    DbError(DbErrorKind kind, std::string message, int engineCode = 0)
        : std::runtime_error(std::move(message)), kind_(kind), engineCode_(engineCode) {}

    DbErrorKind kind() const noexcept { return kind_; }
    // SQLite's extended result code, 0 when the failure is the layer's own.
    int engineCode() const noexcept { return engineCode_; }

private:
    DbErrorKind kind_;
    int engineCode_;
};

}  // namespace sk
