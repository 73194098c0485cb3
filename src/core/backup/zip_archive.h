#pragma once
// Zip archives, written and read through one small layer over libzip. Interchange exports, imports
// and backups all go through here.
//
// Writing: `writeZip` builds the whole archive in a work file and only then moves it to its
// destination, so that the destination holds either its earlier content (or nothing) or the
// complete new archive, never part of one, whatever fails (a missing source file, a full disk, a
// folder that cannot be written).
//
//   std::vector<ZipMember> members{ZipMember::fromFile(vn3File), ZipMember::fromBytes("vnbackup.txt", line)};
//   ZipWriteOptions options;
//   options.comment = "KRDL...";
//   if (auto done = writeZip(zipPath, members, options); !done) ui().message(describe(done.error()));
//
// Reading: `ZipReader::open` lists the members and the archive comment; a member is extracted to a
// folder (its name checked so that nothing lands outside the folder) or read into memory. The
// unpacked size is capped, so that a small hostile archive cannot fill the disk.
//
//   auto zip = ZipReader::open(path);
//   if (!zip) { ... describe(zip.error()) ... }
//   for (const ZipEntry& entry : zip->entries()) ...
//   auto written = zip->extract("MEET.ev1", workFolder);   // the path of the extracted file
//
// Nothing here throws for a failure of the archive or the file system: every operation returns a
// ZipResult holding either its value or a ZipError. `describe` turns an error into the sentence
// shown to a person; callers put it after their own message ("There was an error creating the
// backup file.  Error: " + describe(error)).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sk::backup {

enum class ZipErrorKind {
    NotFound,         // the archive, a file to add or a named member does not exist
    CannotRead,       // a file to add or the archive cannot be read
    NotAZip,          // the file is not a zip archive
    Damaged,          // the archive is a zip but inconsistent, or a member fails its checksum
    CannotWrite,      // the archive or an extracted file cannot be written (folder missing, no access, ...)
    DiskFull,         // the disk (or the person's quota) is full
    UnsafeName,       // a member name that is empty, absolute, has "..", a drive letter or a backslash
    NotAFile,         // the member is a folder, a link or another thing that is not a plain file
    TooLarge,         // unpacking would pass the size cap
    DuplicateName,    // two members to write under the same name
    Cancelled,        // the progress callback asked to stop
};

struct ZipError {
    ZipErrorKind kind;
    std::filesystem::path file;  // the archive or file concerned
    std::string member;          // the member concerned, when there is one
    std::string detail;          // the library's or the system's own words, when there are any
};

// The sentence for a person: the localized reason, the member or file concerned and the detail.
std::string describe(const ZipError& error);

// A value or the error that prevented it. ZipResult<> (no value) only says whether it worked.
template <class T = std::monostate>
class ZipResult {
public:
    ZipResult()
        requires std::is_same_v<T, std::monostate>
        : state_(std::monostate{}) {}
    ZipResult(T value) : state_(std::move(value)) {}
    ZipResult(ZipError error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const ZipError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, ZipError> state_;
};

// One member to write: the content of a file, or bytes held in memory.
struct ZipMember {
    std::string name;  // the name inside the archive ("HFILE001.TCL", "sub/file.txt")
    std::filesystem::path file;
    std::string bytes;  // used when `file` is empty

    // A file under its own file name.
    static ZipMember fromFile(const std::filesystem::path& file) { return {file.filename().string(), file, {}}; }
    static ZipMember fromFile(std::string name, const std::filesystem::path& file) { return {std::move(name), file, {}}; }
    static ZipMember fromBytes(std::string name, std::string bytes) { return {std::move(name), {}, std::move(bytes)}; }
};

struct ZipWriteOptions {
    // 0 stores members as they are; 1 (fastest) to 9 (smallest) deflate them.
    int compressionLevel = 6;
    // The archive comment, written as given (plain ASCII reads back the same everywhere).
    std::string comment;
    // Where the archive is built before it is moved to its destination. Empty: a hidden file beside
    // the destination. On another disk the finished work file is first copied beside the
    // destination and then renamed into place. The work file is removed either way.
    std::filesystem::path workFile;
    // Called while members are compressed with the done fraction from 0.0 to 1.0; return false to
    // stop (the result is then Cancelled and nothing is written at the destination).
    std::function<bool(double)> progress;
};

// Writes `members` into the zip `destination`, replacing an existing archive only once the new one
// is complete. Member names are checked as extracted names are (safe relative names, "/" between
// folders) and must differ from one another.
ZipResult<> writeZip(const std::filesystem::path& destination, const std::vector<ZipMember>& members,
                     const ZipWriteOptions& options = {});

// Moves the complete file `work` to `target`: a rename on the same disk, otherwise a copy beside the
// target that is flushed and then renamed over it. `target` holds either what it held or the whole
// file; `work` is gone afterwards either way. (`writeZip` ends with this; a caller that builds an
// archive in its work folder and checks the destination's free space first calls it itself.)
ZipResult<> placeFile(const std::filesystem::path& work, const std::filesystem::path& target);

// One member as the archive lists it.
struct ZipEntry {
    std::string name;         // as stored, in UTF-8
    std::uint64_t size = 0;   // unpacked size in bytes, as the archive declares it
    std::uint64_t packedSize = 0;
    bool isFile = false;      // false for folders, links and other special members
};

// The default cap on what one reader unpacks in all (extractions and reads together).
inline constexpr std::uint64_t kDefaultUnpackLimit = std::uint64_t{8} << 30;  // 8 GiB
// The default cap on one member read into memory.
inline constexpr std::uint64_t kDefaultBytesLimit = std::uint64_t{64} << 20;  // 64 MiB

class ZipReader {
public:
    // Opens the archive for reading and lists its members.
    static ZipResult<ZipReader> open(const std::filesystem::path& archive);

    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;
    ~ZipReader();

    const std::filesystem::path& path() const { return path_; }
    const std::vector<ZipEntry>& entries() const { return entries_; }
    // The archive comment, empty when there is none.
    const std::string& comment() const { return comment_; }
    // The member of this exact name, if any.
    const ZipEntry* find(std::string_view name) const;

    // The cap on the bytes this reader unpacks in all; refusing passes nothing of the member on.
    void setUnpackLimit(std::uint64_t bytes) { unpackLimit_ = bytes; }

    // Unpacks `member` into `folder` (which must exist) under the member's name, into subfolders
    // when the name has them, and returns the path written. The file appears only once it is
    // complete and replaces a file of the same name. Refused: unsafe names, members that are not
    // plain files, and content that would pass the unpack limit.
    ZipResult<std::filesystem::path> extract(std::string_view member, const std::filesystem::path& folder);
    // Unpacks every plain-file member into `folder`; every name is checked before anything is written.
    ZipResult<std::vector<std::filesystem::path>> extractAll(const std::filesystem::path& folder);
    // The content of a small member, at most `limit` bytes.
    ZipResult<std::string> read(std::string_view member, std::uint64_t limit = kDefaultBytesLimit);

private:
    struct Handle;
    ZipReader(std::filesystem::path path, std::unique_ptr<Handle> handle);
    std::uint64_t remaining() const;
    std::uint64_t indexOf(const ZipEntry& entry) const;

    std::filesystem::path path_;
    std::unique_ptr<Handle> handle_;
    std::vector<ZipEntry> entries_;
    std::string comment_;
    std::uint64_t unpackLimit_ = kDefaultUnpackLimit;
    std::uint64_t unpacked_ = 0;
};

// Where a member name would land below `folder`, or nothing when the name is unsafe: empty, an
// absolute path, a drive letter ("C:"), a backslash, a ".." part, an empty or "." part, a control
// character, or a name ending in "/" (a folder).
std::optional<std::filesystem::path> memberPath(const std::filesystem::path& folder, std::string_view name);

}  // namespace sk::backup
