#pragma once
// Error numbers: every failure the error report handles is known by a number that selects its row
// in the classification (the message and the buttons offered). The numbers are the classic
// run-time error numbers of desktop programs; our own failures (exceptions of the standard
// library, the storage layer, the file system) are mapped onto them in one table
// (error_number.cpp), so that a full disk reads as "disk full" wherever it happens.

#include <exception>
#include <stdexcept>
#include <string>

namespace sk {

namespace errnum {
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int OutOfStringSpace = 14;
inline constexpr int Internal = 51;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIo = 57;
inline constexpr int FileExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEndOfFile = 62;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int ObjectNotSet = 91;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int InvalidFileFormat = 321;
inline constexpr int CannotCreateTemporaryFile = 322;
inline constexpr int InvalidPicture = 481;
inline constexpr int Printer = 482;
inline constexpr int CannotOpenClipboard = 521;
// A failure of the program's own with no row of its own; its description says what happened.
inline constexpr int Unclassified = 1000;
}  // namespace errnum

// A failure that names its own number: a printer or clipboard failure of the desktop program, a
// file that ends too early, a division by zero found before it happens.
class ProgramError : public std::runtime_error {
public:
    ProgramError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
    int number() const noexcept { return number_; }

private:
    int number_;
};

// The failure being reported: its number and the description the log and the box show.
struct ErrorInfo {
    int number = 0;
    std::string description;
    bool operator==(const ErrorInfo&) const = default;
};

// The number and description of a failure. Never throws; an empty pointer is "no error" (0).
ErrorInfo describeError(const std::exception_ptr& failure) noexcept;

}  // namespace sk
