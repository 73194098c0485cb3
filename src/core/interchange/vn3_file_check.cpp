#include "core/interchange/vn3_file_check.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/app/status_text.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/interchange/vn3_checksum.h"
#include "core/interchange/vn3_codes.h"
#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_line.h"
#include "core/util/text.h"

namespace sk {
namespace {

using namespace vn3;

std::string upperExtension(const std::filesystem::path& file) {
    return upperCased(file.extension().string());
}

}  // namespace

std::optional<std::vector<std::string>> VN3ReadLines(const std::filesystem::path& file) {
    std::string bytes;
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    int error = stream == nullptr ? errno : 0;
    if (stream) {
        char buffer[1 << 16];
        while (const auto count = std::fread(buffer, 1, sizeof buffer, stream)) bytes.append(buffer, count);
        if (std::ferror(stream)) error = errno;
        std::fclose(stream);
    }
    if (error != 0) {
        showMessage(GetLocalString(11010, "Error reading file; ") + std::strerror(error));
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

namespace {

int fileTypeOf(const std::vector<std::string>& lines) {
    if (lines.empty() || lineType(lines.front()) != "A1") return 0;
    return static_cast<int>(leadingNumber(LineView(lines.front()).raw(3, 4)));
}

// Why the import of `kind` refuses a file of this type; empty when it takes it.
std::string refusal(int fileType, ImportKind kind) {
    const std::string contains = GetLocalString(11004, "This file contains ");
    const std::string notCandidate = GetLocalString(11006, " and is not a candidate for import.");
    switch (fileType) {
    case kMeetEntries:
    case kRosters:
    case kMeetResults:
    case kBestMarks:
    case kStrideKeeperResults: return {};
    case kEntriesOnly:
        if (kind == ImportKind::Entries) return {};
        return contains + GetLocalString(11005, "Meet Entries") + notCandidate;
    case kRecords:
        if (kind == ImportKind::Records) return {};
        return contains + GetLocalString(11008, "Records.  Import it from the Records Menu.");
    case kMergeResults:
    case 6:
    case 9:
    case 10: return contains + GetLocalString(11007, "FIELDMARSHAL specific Merge Results ") + notCandidate;
    default: return contains + GetLocalString(11009, "UNKNOWN contents ") + notCandidate;
    }
}

struct LineRules {
    std::size_t length;
    bool (*checksumOk)(std::string_view line);
    bool verifyChecksums;
};

// Every line must have the length of the rules and, when they say so, its checksum. The first
// failing line is reported and ends the check.
bool linesPass(const std::vector<std::string>& lines, const LineRules& rules) {
    for (const auto& line : lines) {
        if (line.size() != rules.length) {
            showMessage(GetLocalString(11001, "Line length error. Line length should be ") +
                        std::to_string(rules.length) + GetLocalString(11002, ". Found ") +
                        std::to_string(line.size()));
            return false;
        }
        if (rules.verifyChecksums && !rules.checksumOk(line)) {
            showMessage(GetLocalString(
                11003, "This file's Integrity has been compromised - please request another copy of the file."));
            return false;
        }
    }
    return true;
}

std::string swimCreator(std::string_view header) {
    const auto tail = header.size() > 44 ? header.substr(44) : std::string_view{};
    if (tail.find("FM") != std::string_view::npos) return "FM";
    if (tail.find(kBusinessProgramName) != std::string_view::npos) return "BM";
    return "SK";
}

bool madeByTheMaker(std::string_view header) {
    static constexpr std::array<std::string_view, 3> kMakers{"Varnel, Ltd", "RAZ Inc.", "US Swimming"};
    const auto tail = header.size() > 29 ? header.substr(29) : std::string_view{};
    return std::any_of(kMakers.begin(), kMakers.end(),
                       [&](std::string_view maker) { return tail.find(maker) != std::string_view::npos; });
}

}  // namespace

std::optional<CheckedFile> VN3FileCheck(const std::filesystem::path& file, ImportKind kind) {
    const StatusDuring status(GetLocalString(11000, "Initial File Check... "));
    auto lines = VN3ReadLines(file);
    if (!lines) return std::nullopt;
    const std::string extension = upperExtension(file);
    const int fileType = fileTypeOf(*lines);
    if (extension == ".TCL") {
        if (const auto why = refusal(fileType, kind); !why.empty()) {
            showMessage(why);
            return std::nullopt;
        }
    }
    const bool verify = extension == ".TCL" || extension == ".REC";
    if (!linesPass(*lines, {kLineLength, VN3CheckLine, verify})) return std::nullopt;
    std::string creator = lines->empty() ? "SK" : creatorMark(fileType, lines->front());
    return CheckedFile{std::move(*lines), fileType, std::move(creator)};
}

std::optional<CheckedFile> VN3SwimFileCheck(const std::filesystem::path& file) {
    const StatusDuring status(GetLocalString(11000, "Initial File Check... "));
    auto lines = VN3ReadLines(file);
    if (!lines) return std::nullopt;
    const std::string header = lines->empty() ? std::string() : lines->front();
    const int fileType = fileTypeOf(*lines);
    if (upperExtension(file) == ".TCL") {
        if (!madeByTheMaker(header)) {
            showMessage(GetLocalString(11011, "Not a Varnel created .VN3 file !"));
            return std::nullopt;
        }
        if (fileType != kRosters) {
            showMessage(GetLocalString(
                11012, "This file does not contain a Swimming Roster File and is not a candidate for import."));
            return std::nullopt;
        }
    }
    if (!linesPass(*lines, {kSwimLineLength, VN3SwimCheckLine, true})) return std::nullopt;
    return CheckedFile{std::move(*lines), fileType, swimCreator(header)};
}

}  // namespace sk
