#include "core/app/error_number.h"

#include <any>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <ios>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "core/db/db_error.h"

namespace sk {
namespace {

// Operating-system errors (errno) onto the rows of the classification. A file-system error not
// listed is a "path/file access error": the operation on the file failed.
constexpr std::pair<int, int> kErrnoNumbers[] = {
    {ENOENT, errnum::FileNotFound},
    {EEXIST, errnum::FileExists},
    {EACCES, errnum::PermissionDenied},
    {EPERM, errnum::PermissionDenied},
    {EROFS, errnum::PermissionDenied},
    {ENOSPC, errnum::DiskFull},
    {EDQUOT, errnum::DiskFull},
    {EFBIG, errnum::DiskFull},
    {EMFILE, errnum::TooManyFiles},
    {ENFILE, errnum::TooManyFiles},
    {ENAMETOOLONG, errnum::BadFileName},
    {EILSEQ, errnum::BadFileName},
    {EBADF, errnum::BadFileNameOrNumber},
    {ENOTDIR, errnum::PathNotFound},
    {EISDIR, errnum::PathFileAccess},
    {EBUSY, errnum::FileAlreadyOpen},
    {ETXTBSY, errnum::FileAlreadyOpen},
    {EIO, errnum::DeviceIo},
    {ENXIO, errnum::DeviceUnavailable},
    {ENODEV, errnum::DeviceUnavailable},
    {ENOMEDIUM, errnum::DiskNotReady},
    {ENOMEM, errnum::OutOfMemory},
    {EOVERFLOW, errnum::Overflow},
    {ERANGE, errnum::Overflow},
    {EDOM, errnum::Overflow},
};

int errnoNumber(int value) {
    for (const auto& [code, number] : kErrnoNumbers)
        if (code == value) return number;
    return errnum::PathFileAccess;
}

// The storage layer's failures. Input refused by a field's rules is a data error; the file's own
// troubles are file errors, told apart by SQLite's result code where the kind alone is too broad.
int dbErrorNumber(const DbError& error) {
    switch (error.kind()) {
    case DbErrorKind::NotFound: return errnum::FileNotFound;
    case DbErrorKind::InUse: return errnum::FileAlreadyOpen;
    case DbErrorKind::WrongPassword: return errnum::PermissionDenied;
    case DbErrorKind::Damaged: return errnum::InvalidFileFormat;
    case DbErrorKind::Duplicate:
    case DbErrorKind::TooLong:
    case DbErrorKind::OutOfRange: return errnum::TypeMismatch;
    case DbErrorKind::Required: return errnum::InvalidUseOfNull;
    case DbErrorKind::Io: break;
    case DbErrorKind::Other: return errnum::Unclassified;
    }
    switch (error.engineCode() & 0xff) {
    case SQLITE_FULL: return errnum::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM: return errnum::PermissionDenied;
    case SQLITE_CANTOPEN: return errnum::PathFileAccess;
    default: return errnum::DeviceIo;
    }
}

int systemErrorNumber(const std::system_error& error) {
    const auto& category = error.code().category();
    if (category == std::generic_category() || category == std::system_category())
        return errnoNumber(error.code().value());
    if (category == std::iostream_category()) return errnum::PathFileAccess;
    return errnum::Unclassified;
}

// Our own failures onto error numbers, most particular kind first.
int errorNumber(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ProgramError& e) {
        return e.number();
    } catch (const DbError& e) {
        return dbErrorNumber(e);
    } catch (const std::system_error& e) {  // file system, streams, errno
        return systemErrorNumber(e);
    } catch (const std::bad_alloc&) {
        return errnum::OutOfMemory;
    } catch (const std::overflow_error&) {
        return errnum::Overflow;
    } catch (const std::underflow_error&) {
        return errnum::Overflow;
    } catch (const std::range_error&) {
        return errnum::Overflow;
    } catch (const std::invalid_argument&) {  // a text that is not a number, a date that is not one
        return errnum::TypeMismatch;
    } catch (const std::bad_cast&) {
        return errnum::TypeMismatch;
    } catch (const std::bad_variant_access&) {
        return errnum::TypeMismatch;
    } catch (const std::out_of_range&) {
        return errnum::SubscriptOutOfRange;
    } catch (const std::length_error&) {
        return errnum::OutOfStringSpace;
    } catch (const std::bad_optional_access&) {  // a value used before it was set
        return errnum::ObjectNotSet;
    } catch (const std::bad_function_call&) {
        return errnum::ObjectNotSet;
    } catch (const std::bad_weak_ptr&) {
        return errnum::ObjectNotSet;
    } catch (const std::logic_error&) {  // the program broke one of its own rules
        return errnum::Internal;
    } catch (...) {
        return errnum::Unclassified;
    }
}

std::string errorDescription(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown failure";
    }
}

}  // namespace

ErrorInfo describeError(const std::exception_ptr& failure) noexcept {
    if (!failure) return {};
    try {
        return {errorNumber(failure), errorDescription(failure)};
    } catch (...) {  // no memory left even for the description
        return {errnum::OutOfMemory, {}};
    }
}

}  // namespace sk
