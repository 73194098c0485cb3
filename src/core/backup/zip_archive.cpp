#include "core/backup/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <set>

#include "core/i18n/local_string.h"

namespace sk::backup {
namespace fs = std::filesystem;

namespace {

bool diskFullCode(int code) { return code == ENOSPC || code == EDQUOT; }

ZipError systemError(ZipErrorKind kind, const fs::path& file, int code, std::string member = {}) {
    if (diskFullCode(code)) kind = ZipErrorKind::DiskFull;
    return {kind, file, std::move(member), code ? std::strerror(code) : std::string{}};
}

// Turns libzip's error into ours; `fallback` is the kind for a failure of the file system.
ZipError libzipError(zip_error_t* error, ZipErrorKind fallback, const fs::path& file, std::string member = {}) {
    ZipErrorKind kind = fallback;
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_NOENT: kind = ZipErrorKind::NotFound; break;
        case ZIP_ER_NOZIP: kind = ZipErrorKind::NotAZip; break;
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_ZLIB:
        case ZIP_ER_EOF:
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP: kind = ZipErrorKind::Damaged; break;
        case ZIP_ER_CANCELLED: kind = ZipErrorKind::Cancelled; break;
        default: break;
    }
    if (zip_error_system_type(error) == ZIP_ET_SYS && diskFullCode(zip_error_code_system(error)))
        kind = ZipErrorKind::DiskFull;
    return {kind, file, std::move(member), zip_error_strerror(error)};
}

ZipError codeError(int code, ZipErrorKind fallback, const fs::path& file) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    ZipError result = libzipError(&error, fallback, file);
    zip_error_fini(&error);
    return result;
}

std::string uniqueSuffix() {
    std::random_device random;
    return std::to_string(random() % 1000000000);
}

// A hidden name beside `target` for a file that becomes `target` once complete.
fs::path stagedBeside(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + "." + uniqueSuffix() + ".partial");
}

// Flushes a written file to the disk, so that a rename never publishes a file still in the cache.
int syncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int code = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return code;
}

}  // namespace

ZipResult<> placeFile(const fs::path& work, const fs::path& target) {
    std::error_code ec;
    if (int code = syncFile(work)) {
        fs::remove(work, ec);
        return systemError(ZipErrorKind::CannotWrite, target, code);
    }
    fs::rename(work, target, ec);
    if (!ec) return {};
    if (ec != std::errc::cross_device_link) {
        fs::remove(work, ec);
        return systemError(ZipErrorKind::CannotWrite, target, ec.value());
    }
    const fs::path staged = stagedBeside(target);
    fs::copy_file(work, staged, fs::copy_options::overwrite_existing, ec);
    int code = ec ? ec.value() : syncFile(staged);
    if (!code) {
        fs::rename(staged, target, ec);
        code = ec.value();
    }
    std::error_code ignored;
    fs::remove(work, ignored);
    if (code) {
        fs::remove(staged, ignored);
        return systemError(ZipErrorKind::CannotWrite, target, code);
    }
    return {};
}

namespace {

struct ProgressState {
    const std::function<bool(double)>* report = nullptr;
    bool stop = false;
};

void onProgress(zip_t*, double fraction, void* state) {
    auto* progress = static_cast<ProgressState*>(state);
    if (!(*progress->report)(fraction)) progress->stop = true;
}

int onCancel(zip_t*, void* state) { return static_cast<ProgressState*>(state)->stop ? 1 : 0; }

// Adds one member; returns false with libzip's error held by the archive.
bool addMember(zip_t* archive, const ZipMember& member, int level) {
    zip_source_t* source = member.file.empty()
                               ? zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0)
                               : zip_source_file(archive, member.file.c_str(), 0, -1);
    if (!source) return false;
    const zip_int64_t index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const auto method = level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method,
                                     static_cast<zip_uint32_t>(std::clamp(level, 0, 9))) == 0;
}

// Refuses member names that could not be extracted safely and names given twice.
std::optional<ZipError> checkMembers(const fs::path& destination, const std::vector<ZipMember>& members) {
    std::set<std::string> names;
    for (const ZipMember& member : members) {
        if (!memberPath(".", member.name)) return ZipError{ZipErrorKind::UnsafeName, destination, member.name, {}};
        if (!names.insert(member.name).second)
            return ZipError{ZipErrorKind::DuplicateName, destination, member.name, {}};
        std::error_code ec;
        if (member.file.empty()) continue;
        if (!fs::exists(member.file, ec)) return ZipError{ZipErrorKind::NotFound, member.file, member.name, {}};
        if (!fs::is_regular_file(member.file, ec))
            return ZipError{ZipErrorKind::CannotRead, member.file, member.name, ec ? ec.message() : std::string{}};
    }
    return std::nullopt;
}

}  // namespace

std::string describe(const ZipError& error) {
    std::string reason;
    switch (error.kind) {
        case ZipErrorKind::NotFound: reason = GetLocalString(14000, "The file or member was not found."); break;
        case ZipErrorKind::CannotRead: reason = GetLocalString(14001, "The file cannot be read."); break;
        case ZipErrorKind::NotAZip: reason = GetLocalString(14002, "The file is not a zip file."); break;
        case ZipErrorKind::Damaged: reason = GetLocalString(14003, "The zip file is damaged."); break;
        case ZipErrorKind::CannotWrite: reason = GetLocalString(14004, "The file cannot be written."); break;
        case ZipErrorKind::DiskFull: reason = GetLocalString(14005, "The disk is full."); break;
        case ZipErrorKind::UnsafeName:
            reason = GetLocalString(14006, "The name inside the zip file would place a file outside its folder.");
            break;
        case ZipErrorKind::NotAFile: reason = GetLocalString(14007, "The zip member is not a plain file."); break;
        case ZipErrorKind::TooLarge: reason = GetLocalString(14008, "The zip member is too large to unpack."); break;
        case ZipErrorKind::DuplicateName: reason = GetLocalString(14009, "Two zip members have the same name."); break;
        case ZipErrorKind::Cancelled: reason = GetLocalString(14010, "Cancelled."); break;
    }
    std::string text = reason;
    if (!error.member.empty()) text += " \"" + error.member + "\"";
    if (!error.file.empty()) text += " " + error.file.string();
    if (!error.detail.empty()) text += " (" + error.detail + ")";
    return text;
}

std::optional<fs::path> memberPath(const fs::path& folder, std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    for (const char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    fs::path result = folder;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        result /= fs::path(std::string(part));
        start = end + 1;
    }
    return result;
}

ZipResult<> writeZip(const fs::path& destination, const std::vector<ZipMember>& members,
                     const ZipWriteOptions& options) {
    if (members.empty()) return ZipError{ZipErrorKind::NotFound, destination, {}, {}};
    if (auto refused = checkMembers(destination, members)) return *refused;
    const fs::path folder = destination.parent_path().empty() ? fs::path(".") : destination.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return systemError(ZipErrorKind::CannotWrite, destination, ENOENT);
    if (fs::is_directory(destination, ec)) return systemError(ZipErrorKind::CannotWrite, destination, EISDIR);

    const fs::path work = options.workFile.empty() ? stagedBeside(destination) : options.workFile;
    fs::remove(work, ec);
    int code = 0;
    zip_t* archive = zip_open(work.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return codeError(code, ZipErrorKind::CannotWrite, work);

    ProgressState progress{&options.progress};
    if (options.progress) {
        zip_register_progress_callback_with_state(archive, 0.01, onProgress, nullptr, &progress);
        zip_register_cancel_callback_with_state(archive, onCancel, nullptr, &progress);
    }
    bool ok = std::all_of(members.begin(), members.end(),
                          [&](const ZipMember& member) { return addMember(archive, member, options.compressionLevel); });
    ok = ok && (options.comment.empty() ||
                zip_set_archive_comment(archive, options.comment.data(),
                                        static_cast<zip_uint16_t>(std::min<std::size_t>(options.comment.size(), 0xffff))) == 0);
    ok = ok && zip_close(archive) == 0;
    if (!ok) {
        ZipError error = libzipError(zip_get_error(archive), ZipErrorKind::CannotWrite, destination);
        zip_discard(archive);
        fs::remove(work, ec);
        return error;
    }
    return placeFile(work, destination);
}

struct ZipReader::Handle {
    explicit Handle(zip_t* opened) : archive(opened) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { zip_discard(archive); }
    zip_t* archive;
};

ZipReader::ZipReader(fs::path path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

std::uint64_t ZipReader::remaining() const { return unpacked_ >= unpackLimit_ ? 0 : unpackLimit_ - unpacked_; }

ZipResult<ZipReader> ZipReader::open(const fs::path& archive) {
    std::error_code ec;
    if (!fs::exists(archive, ec)) return ZipError{ZipErrorKind::NotFound, archive, {}, {}};
    if (fs::is_directory(archive, ec)) return ZipError{ZipErrorKind::NotAZip, archive, {}, {}};
    int code = 0;
    zip_t* opened = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!opened) return codeError(code, ZipErrorKind::CannotRead, archive);
    ZipReader reader(archive, std::make_unique<Handle>(opened));

    const zip_int64_t count = zip_get_num_entries(opened, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        const auto index = static_cast<zip_uint64_t>(i);
        if (zip_stat_index(opened, index, 0, &stat) != 0)
            return libzipError(zip_get_error(opened), ZipErrorKind::CannotRead, archive);
        ZipEntry entry{stat.name, stat.size, stat.comp_size, false};
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(opened, index, 0, &system, &attributes);
        const auto mode = (attributes >> 16) & S_IFMT;
        const bool special = system == ZIP_OPSYS_UNIX && mode != 0 && mode != S_IFREG;
        entry.isFile = !entry.name.ends_with('/') && !special;
        reader.entries_.push_back(std::move(entry));
    }
    int length = 0;
    if (const char* comment = zip_get_archive_comment(opened, &length, ZIP_FL_ENC_RAW))
        reader.comment_.assign(comment, static_cast<std::size_t>(length));
    return reader;
}

std::uint64_t ZipReader::indexOf(const ZipEntry& entry) const {
    return static_cast<std::uint64_t>(&entry - entries_.data());
}

const ZipEntry* ZipReader::find(std::string_view name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const ZipEntry& e) { return e.name == name; });
    return found == entries_.end() ? nullptr : &*found;
}

namespace {

// Streams one member to `sink` in pieces, stopping with TooLarge once more than `limit` bytes came.
// `sink` returns an errno value, 0 when the piece was taken.
ZipResult<std::uint64_t> unpack(zip_t* archive, const fs::path& path, zip_uint64_t index, const ZipEntry& entry,
                                std::uint64_t limit, const std::function<int(const char*, std::size_t)>& sink) {
    if (entry.size > limit) return ZipError{ZipErrorKind::TooLarge, path, entry.name, {}};
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return libzipError(zip_get_error(archive), ZipErrorKind::CannotRead, path, entry.name);
    std::vector<char> buffer(64 * 1024);
    std::uint64_t total = 0;
    std::optional<ZipError> failure;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) {
            failure = libzipError(zip_file_get_error(file), ZipErrorKind::CannotRead, path, entry.name);
            break;
        }
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (total > limit) {
            failure = ZipError{ZipErrorKind::TooLarge, path, entry.name, {}};
            break;
        }
        if (int code = sink(buffer.data(), static_cast<std::size_t>(n))) {
            failure = systemError(ZipErrorKind::CannotWrite, path, code, entry.name);
            break;
        }
    }
    zip_fclose(file);
    if (failure) return *failure;
    return total;
}

int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const auto n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// True when `file`'s folder, with links resolved, is `folder` or lies below it.
bool landsInside(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    const fs::path base = fs::canonical(folder, ec);
    if (ec) return false;
    const fs::path parent = fs::canonical(file.parent_path(), ec);
    if (ec) return false;
    const auto [end, ignored] = std::mismatch(base.begin(), base.end(), parent.begin(), parent.end());
    return end == base.end();
}

}  // namespace

ZipResult<fs::path> ZipReader::extract(std::string_view member, const fs::path& folder) {
    const ZipEntry* entry = find(member);
    if (!entry) return ZipError{ZipErrorKind::NotFound, path_, std::string(member), {}};
    if (!entry->isFile) return ZipError{ZipErrorKind::NotAFile, path_, entry->name, {}};
    const auto target = memberPath(folder, entry->name);
    if (!target) return ZipError{ZipErrorKind::UnsafeName, path_, entry->name, {}};
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return systemError(ZipErrorKind::CannotWrite, folder, ENOENT, entry->name);
    fs::create_directories(target->parent_path(), ec);
    if (ec) return systemError(ZipErrorKind::CannotWrite, *target, ec.value(), entry->name);
    if (!landsInside(folder, *target)) return ZipError{ZipErrorKind::UnsafeName, path_, entry->name, {}};

    const fs::path staged = stagedBeside(*target);
    const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return systemError(ZipErrorKind::CannotWrite, *target, errno, entry->name);
    auto unpacked = unpack(handle_->archive, path_, indexOf(*entry), *entry, remaining(),
                           [fd](const char* data, std::size_t size) { return writeAll(fd, data, size); });
    int code = unpacked && ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && !code) code = errno;
    if (unpacked && !code) {
        fs::rename(staged, *target, ec);
        code = ec.value();
    }
    if (!unpacked || code) {
        fs::remove(staged, ec);
        if (!unpacked) return unpacked.error();
        return systemError(ZipErrorKind::CannotWrite, *target, code, entry->name);
    }
    unpacked_ += unpacked.value();
    return *target;
}

ZipResult<std::vector<fs::path>> ZipReader::extractAll(const fs::path& folder) {
    std::uint64_t declared = 0;
    for (const ZipEntry& entry : entries_) {
        if (!entry.isFile) continue;
        if (!memberPath(folder, entry.name)) return ZipError{ZipErrorKind::UnsafeName, path_, entry.name, {}};
        declared += entry.size;
        if (declared > remaining()) return ZipError{ZipErrorKind::TooLarge, path_, entry.name, {}};
    }
    std::vector<fs::path> written;
    for (const ZipEntry& entry : entries_) {
        if (!entry.isFile) continue;
        auto file = extract(entry.name, folder);
        if (!file) return file.error();
        written.push_back(std::move(file.value()));
    }
    return written;
}

ZipResult<std::string> ZipReader::read(std::string_view member, std::uint64_t limit) {
    const ZipEntry* entry = find(member);
    if (!entry) return ZipError{ZipErrorKind::NotFound, path_, std::string(member), {}};
    if (!entry->isFile) return ZipError{ZipErrorKind::NotAFile, path_, entry->name, {}};
    std::string bytes;
    auto unpacked = unpack(handle_->archive, path_, indexOf(*entry), *entry, std::min(limit, remaining()),
                           [&bytes](const char* data, std::size_t size) {
                               bytes.append(data, size);
                               return 0;
                           });
    if (!unpacked) return unpacked.error();
    unpacked_ += unpacked.value();
    return bytes;
}

}  // namespace sk::backup
