#include "core/backup/backup_marks.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/app/version.h"
#include "core/i18n/local_string.h"
#include "core/util/trim.h"
#include "core/util/utf8.h"

namespace sk::backup {
namespace {

constexpr std::size_t kCommentWidth = 160, kCommentTextWidth = 150;

struct Column {
    std::size_t first, width;  // `first` counts from 1
    std::string BackupDescriptor::*field;
};

constexpr Column kColumns[] = {
    {1, 8, &BackupDescriptor::programCode}, {9, 10, &BackupDescriptor::version},
    {19, 10, &BackupDescriptor::revisionDate}, {29, 50, &BackupDescriptor::owner},
    {79, 10, &BackupDescriptor::date},     {89, 12, &BackupDescriptor::time},
    {101, 100, &BackupDescriptor::database}, {201, 20, &BackupDescriptor::size},
};

// `text` left-justified in `width` characters: cut when longer, blanks after it when shorter, line
// breaks turned into blanks.
std::string field(std::string_view text, std::size_t width) {
    std::string out(utf8Prefix(text, width));
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    out.append(width - utf8Length(out), ' ');
    return out;
}

// The characters from column `first` (counting from 1), at most `width` of them.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
    const auto start = utf8Prefix(line, first - 1).size();
    if (start >= line.size()) return {};
    return utf8Prefix(line.substr(start), width);
}

std::string twoDigits(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u", value % 100);
    return text;
}

}  // namespace

std::string backupComment(std::string_view comment) {
    return field(std::string(kCommentMark) + field(comment, kCommentTextWidth), kCommentWidth);
}

bool isBackupComment(std::string_view zipComment) { return zipComment.starts_with(kCommentMark); }

std::string commentOf(std::string_view zipComment) {
    return std::string(trimmed(columns(zipComment, kCommentMark.size() + 1, kCommentTextWidth)));
}

BackupDescriptor describeBackup(std::string_view path, std::uintmax_t bytes, const DateTime& when,
                                std::string_view owner) {
    BackupDescriptor d;
    d.version = kVersion;
    d.owner = owner;
    d.date = twoDigits(static_cast<unsigned>(when.date.month())) + "/" +
             twoDigits(static_cast<unsigned>(when.date.day())) + "/" +
             std::to_string(static_cast<int>(when.date.year()));
    const auto seconds = when.timeOfDay.count();
    d.time = twoDigits(static_cast<unsigned>(seconds / 3600)) + ":" + twoDigits(static_cast<unsigned>(seconds / 60 % 60)) +
             ":" + twoDigits(static_cast<unsigned>(seconds % 60));
    // A long path keeps its end, which names the file.
    const auto length = utf8Length(path);
    d.database = length > 100 ? std::string(path.substr(utf8Prefix(path, length - 100).size())) : std::string(path);
    d.size = std::to_string(bytes);
    return d;
}

std::string descriptorLine(const BackupDescriptor& descriptor) {
    std::string line;
    for (const auto& c : kColumns) line += field(descriptor.*c.field, c.width);
    return line;
}

BackupDescriptor readDescriptor(std::string_view line) {
    BackupDescriptor d;
    for (const auto& c : kColumns) d.*c.field = std::string(trimmed(columns(line, c.first, c.width)));
    return d;
}

std::string programNameOfCode(std::string_view code) {
    // The maker's meet-management program writes its own backups with this code.
    static const std::pair<std::string_view, std::string_view> kKnown[] = {{"WIN-FMRL", "FIELDMARSHAL"}};
    for (const auto& [known, name] : kKnown)
        if (code == known) return std::string(name);
    return GetLocalString(14760, "Unknown MANAGER");
}

}  // namespace sk::backup
