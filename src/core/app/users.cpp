#include "core/app/users.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/util/password_hash.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk {
namespace {

constexpr int kLinesPerUser = 3;
// The file keeps one space for a blank value.
constexpr std::string_view kBlank = " ";

std::string fileText(const PasswordFile& file) {
    std::string text;
    for (const auto& user : file.users)
        for (const auto* value : {&user.name, &user.password, &user.status})
            text.append(value->empty() ? kBlank : std::string_view(*value)).append("\n");
    return text;
}

// Who owns the password file and who may use it: the owner and group of the file it replaces (or
// the database's group for a new one), and the database file's own permissions, so that every
// account that may open the database may read and write its password file too.
struct Access {
    std::optional<uid_t> owner;
    std::optional<gid_t> group;
    mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
};

Access accessFor(const std::filesystem::path& target, const std::filesystem::path& database) {
    Access access;
    struct stat info {};
    if (::stat(database.c_str(), &info) == 0) {
        access.mode = info.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO) & ~(S_IXUSR | S_IXGRP | S_IXOTH);
        access.group = info.st_gid;
    }
    if (::stat(target.c_str(), &info) == 0) {
        access.owner = info.st_uid;
        access.group = info.st_gid;
    }
    return access;
}

// Gives the new file the owner and group of `access` as far as the system lets this account:
// another owner only to a privileged account, a group only to one of its members. False when the
// file keeps this account's group.
bool applyOwnership(int fd, const Access& access) {
    const gid_t group = access.group.value_or(static_cast<gid_t>(-1));
    if (access.owner && ::fchown(fd, *access.owner, group) == 0) return true;
    return !access.group || ::fchown(fd, static_cast<uid_t>(-1), group) == 0;
}

// Writes `text` to `target` through a file beside it that is renamed over it, so that a reader
// never sees half a file. Returns the error description, or nothing on success.
std::optional<std::string> replaceFile(const std::filesystem::path& target, const std::filesystem::path& database,
                                       const std::string& text) {
    auto staged = target;
    staged += ".new";
    const Access access = accessFor(target, database);
    const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return std::strerror(errno);
    applyOwnership(fd, access);
    // After the change of owner and group, which may clear the set-id bits of the mode.
    bool ok = ::fchmod(fd, access.mode) == 0;
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const auto n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (ok && std::rename(staged.c_str(), target.c_str()) == 0) return std::nullopt;
    const std::string description = std::strerror(ok ? errno : error);
    ::unlink(staged.c_str());
    return description;
}

}  // namespace

Rights rightsOf(int slot) {
    if (slot == kAdminSlot) return Rights::Admin;
    return kUserNames.at(slot).starts_with("Report") ? Rights::ReportOnly : Rights::Coach;
}

std::optional<int> slotNamed(std::string_view name) {
    for (int slot = 0; slot < kUserSlots; ++slot)
        if (sameName(kUserNames[slot], name)) return slot;
    return std::nullopt;
}

PasswordFile PasswordFile::blank() {
    PasswordFile file;
    for (int slot = 0; slot < kUserSlots; ++slot) file.users[slot].name = kUserNames[slot];
    return file;
}

int PasswordFile::loggedOnCount(std::optional<int> except) const {
    int count = 0;
    for (int slot = 0; slot < kUserSlots; ++slot)
        if (slot != except && loggedOn(slot)) ++count;
    return count;
}

bool PasswordFile::passwordMatches(int slot, std::string_view typed) const {
    const auto& stored = users.at(slot).password;
    if (stored.empty()) return typed.empty();
    return verifyPassword(upperCased(typed), stored);
}

void PasswordFile::setPassword(int slot, std::string_view password) {
    users.at(slot).password = password.empty() ? std::string{} : hashPassword(upperCased(password));
}

std::filesystem::path passwordFilePath(const std::filesystem::path& database) {
    auto path = database;
    return path.replace_extension(".pxx");
}

std::optional<PasswordFile> readPasswordFile(const std::filesystem::path& database) {
    std::ifstream in(passwordFilePath(database), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; lines.size() < kUserSlots * kLinesPerUser && std::getline(in, line);)
        lines.emplace_back(trimmed(line));
    if (lines.size() < kUserSlots * kLinesPerUser) return std::nullopt;
    // The slots are fixed: their names come from the program, the rest from the file.
    PasswordFile file = PasswordFile::blank();
    for (int slot = 0; slot < kUserSlots; ++slot) {
        file.users[slot].password = lines[slot * kLinesPerUser + 1];
        file.users[slot].status = lines[slot * kLinesPerUser + 2];
    }
    return file;
}

std::optional<PasswordFile> loadPasswordFile(const std::filesystem::path& database) {
    std::error_code ec;
    if (!std::filesystem::exists(passwordFilePath(database), ec) && !ec) {
        auto file = PasswordFile::blank();
        if (!savePasswordFile(database, file)) return std::nullopt;
        return file;
    }
    auto file = readPasswordFile(database);
    if (!file) showMessage(GetLocalString(7900, "User File not accessable !"));
    return file;
}

std::optional<std::string> writePasswordFile(const std::filesystem::path& database, const PasswordFile& file) {
    return replaceFile(passwordFilePath(database), database, fileText(file));
}

bool savePasswordFile(const std::filesystem::path& database, const PasswordFile& file) {
    const auto error = writePasswordFile(database, file);
    if (!error) return true;
    showMessage(GetLocalString(7901, "Error writing to password file at ") + passwordFilePath(database).string() + "\r\n" +
                GetLocalString(7902, "Error: ") + *error);
    return false;
}

bool isValidPassword(std::string_view password) {
    if (password.empty()) return true;
    return password.size() >= 6 && password.size() <= 16 &&
           std::all_of(password.begin(), password.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace sk
