/*
 * Turns an error number into the box a person sees: classifyError picks a localized message for
 * each group of numbers, and box() turns one of the classic style numbers into buttons and an
 * icon. Numbers with no case of their own, Unclassified (1000) among them, fall to "Unknown
 * Error." with Abort, Retry and Ignore. The message carries no details of the failure; the caller
 * adds them.
 */
#include "core/app/error_classification.h"

#include "core/i18n/local_string.h"

namespace sk {
namespace {

// The lines of a message are joined with carriage return and line feed, as in the rest of the
// error report.
constexpr std::string_view kLineBreak = "\r\n";

// The message-box styles of the classification, by their classic style numbers.
enum class Style { Ok = 48, OkCancel = 49, AbortRetryIgnore = 50, RetryCancel = 53, AbortRetryIgnoreCritical = 18 };

ErrorBox box(std::string message, Style style) {
    switch (style) {
    case Style::Ok: return {std::move(message), Buttons::Ok, Icon::Exclamation};
    case Style::OkCancel: return {std::move(message), Buttons::OkCancel, Icon::Exclamation};
    case Style::AbortRetryIgnore: return {std::move(message), Buttons::AbortRetryIgnore, Icon::Exclamation};
    case Style::RetryCancel: return {std::move(message), Buttons::RetryCancel, Icon::Exclamation};
    // The critical style breaks out to the final return, which any value outside the enumeration
    // also reaches, so such a value also gets Abort, Retry, Ignore with the critical icon.
    case Style::AbortRetryIgnoreCritical: break;
    }
    return {std::move(message), Buttons::AbortRetryIgnore, Icon::Critical};
}

}  // namespace

ErrorBox classifyError(int number, std::string_view source) {
    switch (number) {
    // Overflow, out of memory, division by zero, out of string space, internal errors and 31001
    // share the one critical box.
    case 6: case 7: case 11: case 14: case 28: case 51: case 31001:
        return box(GetLocalString(2917, "Serious Windows Error.") + std::string(kLineBreak) +
                       GetLocalString(2918, "In most cases, you should Abort your current operation."),
                   Style::AbortRetryIgnoreCritical);
    case 13:
    case 94: return box(GetLocalString(2931, "Data error."), Style::AbortRetryIgnore);
    case 52:
    case 64: return box(GetLocalString(2919, "That filename is illegal."), Style::OkCancel);
    case 53: case 58: case 59: case 63: case 67: case 70: case 75: case 76: case 321: case 322:
    case 31036: case 31037:
        return box(GetLocalString(2920, "File Processing Error."), Style::AbortRetryIgnore);
    case 54: return box(GetLocalString(2921, "Can't open your file for that type of access."), Style::Ok);
    case 55: return box(GetLocalString(2922, "This file is already open."), Style::Ok);
    case 57: return box(GetLocalString(2923, "Internal disk error."), Style::Ok);
    case 61: return box(GetLocalString(2924, "Disk is full. Continue?"), Style::AbortRetryIgnore);
    case 62:
        return box(GetLocalString(2925, "This file has a nonstandard end-of-file marker, ") +
                       GetLocalString(2926, "or an attempt was made to read beyond ") +
                       GetLocalString(2927, "the end-of-file marker."),
                   Style::AbortRetryIgnore);
    case 68: return box(GetLocalString(2928, "That device appears unavailable."), Style::OkCancel);
    case 71: return box(GetLocalString(2929, "Insert a disk in the drive and close the door."), Style::OkCancel);
    case 91:
        return box(GetLocalString(2930, "An application error has occurred trying to access data."),
                   Style::AbortRetryIgnore);
    case 460: case 481: case 485: case 520: case 521: {
        std::string message = GetLocalString(2932, "Problem with Windows Clipboard.");
        // Example: 521 from "frmGraph.cmdPrint" gives "Problem with Windows Clipboard." plus a
        // line about printing the chart, with Retry and Cancel; from any other source it gives the
        // first line only.
        if (source.find("frmGraph") != std::string_view::npos)
            message += std::string(kLineBreak) + GetLocalString(2934, "The Clipboard is used to print the Chart.");
        return box(std::move(message), Style::RetryCancel);
    }
    case 482: case 483: case 484:
        return box(GetLocalString(2936, "Printer Problem.  Try to fix before trying this operation again."),
                   Style::RetryCancel);
    default: return box(GetLocalString(2937, "Unknown Error."), Style::AbortRetryIgnore);
    }
}

}  // namespace sk
