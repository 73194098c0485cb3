/*
 * Checks that describeError turns a captured exception into an ErrorInfo whose number and
 * description follow fixed rows: filesystem and system errors by their errc value, standard
 * library exceptions by their type, ProgramError by its own number, and DbError by its kind and
 * SQLite code. failureOf runs an action, catches whatever it throws and passes the
 * std::exception_ptr to describeError, the same path a catch block takes. Some cases come from
 * real library calls in a temporary home folder rather than hand-made exceptions, so the
 * descriptions those calls produce are covered too.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "core/app/error_number.h"
#include "core/db/database.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// When the action does not throw, a non-fatal test failure is recorded and an empty ErrorInfo is
// returned, so a silently succeeding case shows up as a failure instead of going unnoticed.
template <typename Action>
ErrorInfo failureOf(Action action) {
    try {
        action();
    } catch (...) {
        return describeError(std::current_exception());
    }
    ADD_FAILURE() << "nothing thrown";
    return {};
}

// Wraps the code in the exception type that std::filesystem::copy_file throws, so the mapping is
// tested on a filesystem_error and not only on a bare error_code.
std::exception_ptr fileSystemError(std::errc code) {
    return std::make_exception_ptr(std::filesystem::filesystem_error("copy", std::make_error_code(code)));
}

TEST(ErrorNumbers, OperatingSystemErrorsFallIntoTheirFileRows) {
    // Several codes may share one row: permission_denied and read_only_file_system both give 70.
    const std::pair<std::errc, int> cases[] = {
        {std::errc::no_such_file_or_directory, 53}, {std::errc::file_exists, 58},
        {std::errc::permission_denied, 70},         {std::errc::read_only_file_system, 70},
        {std::errc::no_space_on_device, 61},        {std::errc::too_many_files_open, 67},
        {std::errc::filename_too_long, 64},         {std::errc::not_a_directory, 76},
        {std::errc::io_error, 57},                  {std::errc::no_such_device, 68},
        {std::errc::device_or_resource_busy, 55},   {std::errc::cross_device_link, 75},
    };
    for (const auto& [code, number] : cases)
        EXPECT_EQ(describeError(fileSystemError(code)).number, number) << std::make_error_code(code).message();
    // ENOMEDIUM arrives as a plain system_error in the generic category, so the mapping goes by
    // error value and is not limited to filesystem_error.
    EXPECT_EQ(describeError(std::make_exception_ptr(std::system_error(ENOMEDIUM, std::generic_category()))).number, 71);
}

TEST(ErrorNumbers, RealFailuresOfTheLibraryAndTheFileSystem) {
    test::TempHome home;
    const auto missing = failureOf([&] { std::filesystem::copy_file(home / "absent.txt", home / "copy.txt"); });
    EXPECT_EQ(missing.number, 53);
    // The description must keep the path named in the filesystem_error, not just the number.
    EXPECT_NE(missing.description.find("absent.txt"), std::string::npos) << missing.description;

    test::writeFile(home / "Codes.txt", "HS");
    // Copying a file onto itself is expected in the same row as file_exists, 58.
    EXPECT_EQ(failureOf([&] { std::filesystem::copy_file(home / "Codes.txt", home / "Codes.txt"); }).number, 58);
    // std::stoi throws invalid_argument for text (13) and out_of_range for a value too large for
    // int (9); string::at past the end is also out_of_range and gives 9, so the row follows the
    // exception type.
    EXPECT_EQ(failureOf([] { return std::stoi("twelve"); }).number, 13);
    EXPECT_EQ(failureOf([] { return std::stoi("99999999999999999999"); }).number, 9);
    EXPECT_EQ(failureOf([] { return std::string().at(3); }).number, 9);
    EXPECT_EQ(failureOf([] { return std::optional<int>().value(); }).number, 91);
    // bad_variant_access shares 13 with invalid_argument, while bad_optional_access above gets 91.
    EXPECT_EQ(failureOf([] { return std::get<int>(std::variant<int, long>(2L)); }).number, 13);
    EXPECT_EQ(failureOf([] { throw std::bad_alloc(); }).number, 7);
    EXPECT_EQ(failureOf([] { throw std::overflow_error("points"); }).number, 6);
    EXPECT_EQ(failureOf([] { throw std::logic_error("lane 0"); }).number, 51);
    // A ProgramError keeps its own number and message unchanged.
    EXPECT_EQ(failureOf([] { throw ProgramError(errnum::Printer, "out of paper"); }), (ErrorInfo{482, "out of paper"}));
    // A thrown value that is not an exception falls back to errnum::Unclassified with a fixed
    // text.
    EXPECT_EQ(failureOf([] { throw 42; }), (ErrorInfo{errnum::Unclassified, "Unknown failure"}));
    EXPECT_EQ(describeError(nullptr), ErrorInfo{});
}

// A missing database is a file error (53); a file of 4096 junk bytes opens as a file but fails as
// data (321).
TEST(ErrorNumbers, StorageFailuresBecomeDataOrFileErrors) {
    test::TempHome home;
    EXPECT_EQ(failureOf([&] { Database::open(home / "absent.mdb", ""); }).number, 53);
    test::writeFile(home / "junk.mdb", std::string(4096, 'x'));
    EXPECT_EQ(failureOf([&] { Database::open(home / "junk.mdb", ""); }).number, 321);

    auto db = Database::create(home / "team.mdb");
    db.createTable(withFieldRule({"CODE", {autoNumber("Code"), text("C_CODE", 4)}, {{"ZID", {"Code"}, true, true}}}));
    // With the field rule applied, seven characters into the four-character C_CODE column is
    // rejected and lands in row 13.
    EXPECT_EQ(failureOf([&] { db.exec("INSERT INTO CODE (C_CODE) VALUES (?)", "TOOLONG"); }).number, 13);

    // Io kinds are split by their SQLite code: SQLITE_FULL gives 61 and SQLITE_CANTOPEN gives 75,
    // while Other with no code gives Unclassified.
    const std::pair<DbError, int> kinds[] = {
        {DbError(DbErrorKind::InUse, "busy", SQLITE_BUSY), 55},
        {DbError(DbErrorKind::WrongPassword, "password"), 70},
        {DbError(DbErrorKind::Duplicate, "ZID", SQLITE_CONSTRAINT_UNIQUE), 13},
        {DbError(DbErrorKind::Required, "Last", SQLITE_CONSTRAINT_NOTNULL), 94},
        {DbError(DbErrorKind::Io, "full", SQLITE_FULL), 61},
        {DbError(DbErrorKind::Io, "read only", SQLITE_READONLY_DBMOVED), 70},
        {DbError(DbErrorKind::Io, "cannot open", SQLITE_CANTOPEN), 75},
        {DbError(DbErrorKind::Io, "short read", SQLITE_IOERR_SHORT_READ), 57},
        {DbError(DbErrorKind::Other, "syntax"), errnum::Unclassified},
    };
    for (const auto& [error, number] : kinds)
        EXPECT_EQ(describeError(std::make_exception_ptr(error)).number, number) << error.what();
}

}  // namespace
}  // namespace sk
