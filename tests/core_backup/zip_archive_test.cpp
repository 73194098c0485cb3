#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>

#include <csignal>

#include "core/backup/zip_archive.h"
#include "support/temp_home.h"

namespace sk::backup {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// A member of a hand-made archive: any name, and Unix mode bits when it should be a link or folder.
struct RawMember {
    std::string name;
    std::string bytes;
    unsigned mode = 0;
};

// Builds an archive straight through libzip, without the wrapper's checks, as a hostile sender might.
void writeRawZip(const fs::path& zip, const std::vector<RawMember>& members) {
    int error = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const RawMember& member : members) {
        zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << member.name;
        if (member.mode)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(member.mode) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Every name in `folder`, hidden ones included: nothing half-written may stay behind.
std::vector<std::string> listFolder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        names.push_back(item.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string incompressible(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

class ZipArchiveTest : public ::testing::Test {
protected:
    ZipArchiveTest() {
        fs::create_directories(out);
        fs::create_directories(unpacked);
    }
    test::TempHome home;
    fs::path out = home / "out";
    fs::path unpacked = home / "unpacked";
};

TEST_F(ZipArchiveTest, WrittenMembersCommentAndSizesReadBack) {
    const fs::path source = home / "HFILE001.TCL";
    writeFile(source, std::string(5000, 'A') + "\r\n");
    const std::string comment = "KRDL" + std::string(150, ' ') + "end";
    for (const int level : {0, 9}) {
        const fs::path zip = out / ("level" + std::to_string(level) + ".zip");
        std::vector<double> progress;
        ZipWriteOptions options;
        options.compressionLevel = level;
        options.comment = comment;
        options.progress = [&](double done) {
            progress.push_back(done);
            return true;
        };
        const auto written = writeZip(
            zip, {ZipMember::fromFile(source), ZipMember::fromBytes("sub/vnbackup.txt", "line\r\n")}, options);
        ASSERT_TRUE(written) << describe(written.error());
        ASSERT_FALSE(progress.empty());
        EXPECT_DOUBLE_EQ(progress.back(), 1.0);

        auto reader = ZipReader::open(zip);
        ASSERT_TRUE(reader) << describe(reader.error());
        EXPECT_EQ(reader->comment(), comment);
        ASSERT_EQ(reader->entries().size(), 2u);
        EXPECT_EQ(reader->entries()[0].name, "HFILE001.TCL");
        EXPECT_EQ(reader->entries()[0].size, 5002u);
        EXPECT_TRUE(reader->entries()[0].isFile);
        if (level == 0) {
            EXPECT_EQ(reader->entries()[0].packedSize, 5002u);
        } else {
            EXPECT_LT(reader->entries()[0].packedSize, 200u);
        }

        const auto extracted = reader->extract("HFILE001.TCL", unpacked);
        ASSERT_TRUE(extracted) << describe(extracted.error());
        EXPECT_EQ(*extracted, unpacked / "HFILE001.TCL");
        EXPECT_EQ(readFile(*extracted), readFile(source));
        const auto bytes = reader->read("sub/vnbackup.txt");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes.value(), "line\r\n");
        const auto all = reader->extractAll(unpacked);
        ASSERT_TRUE(all);
        EXPECT_EQ(readFile(unpacked / "sub" / "vnbackup.txt"), "line\r\n");
    }
    EXPECT_EQ(listFolder(out), (std::vector<std::string>{"level0.zip", "level9.zip"}));
}

// Whatever stops a write, the destination keeps its earlier archive and no work file stays.
TEST_F(ZipArchiveTest, FailedWriteLeavesDestinationAsItWas) {
    const fs::path zip = out / "Team-Entries001.ZIP";
    ASSERT_TRUE(writeZip(zip, {ZipMember::fromBytes("old.txt", "old")}));
    const std::string before = readFile(zip);
    const fs::path big = home / "big.bin";
    writeFile(big, incompressible(2 << 20));

    struct Case {
        const char* what;
        std::vector<ZipMember> members;
        ZipErrorKind kind;
        std::function<bool(double)> progress;
    };
    const std::vector<Case> cases{
        {"missing source", {ZipMember::fromBytes("a.txt", "a"), ZipMember::fromFile(home / "gone.tcl")},
         ZipErrorKind::NotFound, nullptr},
        {"unsafe name", {ZipMember::fromBytes("../a.txt", "a")}, ZipErrorKind::UnsafeName, nullptr},
        {"same name twice", {ZipMember::fromBytes("a.txt", "a"), ZipMember::fromBytes("a.txt", "b")},
         ZipErrorKind::DuplicateName, nullptr},
        {"cancelled", {ZipMember::fromFile(big)}, ZipErrorKind::Cancelled, [](double) { return false; }},
    };
    for (const Case& c : cases) {
        ZipWriteOptions options;
        options.progress = c.progress;
        const auto written = writeZip(zip, c.members, options);
        ASSERT_FALSE(written) << c.what;
        EXPECT_EQ(written.error().kind, c.kind) << c.what << ": " << describe(written.error());
        EXPECT_EQ(readFile(zip), before) << c.what;
        EXPECT_EQ(listFolder(out), std::vector<std::string>{"Team-Entries001.ZIP"}) << c.what;
    }

    const auto noFolder = writeZip(home / "missing" / "x.zip", {ZipMember::fromBytes("a.txt", "a")});
    ASSERT_FALSE(noFolder);
    EXPECT_EQ(noFolder.error().kind, ZipErrorKind::CannotWrite);
    EXPECT_FALSE(fs::exists(home / "missing"));
}

// A disk that fills up while the archive is written: the write fails and the destination keeps its
// earlier archive. The process's file size limit stands in for the full disk.
TEST_F(ZipArchiveTest, DiskFullWhileWritingLeavesNoPartialZip) {
    const fs::path zip = out / "Team-Roster001.ZIP";
    ASSERT_TRUE(writeZip(zip, {ZipMember::fromBytes("old.txt", "old")}));
    const std::string before = readFile(zip);
    const fs::path big = home / "big.bin";
    writeFile(big, incompressible(1 << 20));

    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ZipWriteOptions options;
    options.compressionLevel = 0;
    const auto written = writeZip(zip, {ZipMember::fromFile(big)}, options);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(written);
    EXPECT_NE(describe(written.error()).find("File too large"), std::string::npos) << describe(written.error());
    EXPECT_EQ(readFile(zip), before);
    EXPECT_EQ(listFolder(out), std::vector<std::string>{"Team-Roster001.ZIP"});
}

// A work file on another disk (the program's work folder) is copied beside the destination and
// renamed into place; neither copy stays behind.
TEST_F(ZipArchiveTest, WorkFileElsewhereIsMovedIntoPlace) {
    const fs::path workFolder = fs::exists("/dev/shm") ? fs::path("/dev/shm") : home.path();
    ZipWriteOptions options;
    options.workFile = workFolder / ("TEMPZIP-" + std::to_string(::getpid()) + ".ZIP");
    const fs::path zip = out / "Team-Best001.ZIP";
    ASSERT_TRUE(writeZip(zip, {ZipMember::fromBytes("HFILE001.TCL", "lines")}, options));
    EXPECT_FALSE(fs::exists(options.workFile));
    EXPECT_EQ(listFolder(out), std::vector<std::string>{"Team-Best001.ZIP"});
    auto reader = ZipReader::open(zip);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->read("HFILE001.TCL").value(), "lines");
}

TEST(ZipMemberPath, OnlySafeRelativeNamesLandInsideTheFolder) {
    const fs::path folder = "/work/in";
    EXPECT_EQ(memberPath(folder, "MEET.ev1"), folder / "MEET.ev1");
    EXPECT_EQ(memberPath(folder, "sub/MEET.ev1"), folder / "sub" / "MEET.ev1");
    EXPECT_EQ(memberPath(folder, "..name.txt"), folder / "..name.txt");
    for (const char* name : {"", "../evil.txt", "sub/../../evil.txt", "/etc/passwd", "C:evil.txt", "c:/evil.txt",
                             "sub\\..\\evil.txt", "sub/", "sub//evil.txt", "./evil.txt", "sub/..", "evil\ntxt"})
        EXPECT_FALSE(memberPath(folder, name)) << name;
}

// Hostile archives: names that would escape the folder, members that are not files, a member that
// unpacks far beyond its packed size. Each is refused and writes nothing anywhere.
TEST_F(ZipArchiveTest, HostileMembersAreRefusedWithoutWritingAnything) {
    const fs::path zip = home / "hostile.zip";
    const fs::path outside = home / "elsewhere";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, unpacked / "link");
    writeRawZip(zip, {{"good.txt", "good"},
                      {"../evil.txt", "evil"},
                      {"/tmp/evil-absolute.txt", "evil"},
                      {"C:evil.txt", "evil"},
                      {"sub\\..\\..\\evil.txt", "evil"},
                      {"link/evil.txt", "evil"},
                      {"folder/", "", S_IFDIR | 0755},
                      {"symlink", "/etc/passwd", S_IFLNK | 0777},
                      {"bomb.txt", std::string(8 << 20, '0')}});
    auto reader = ZipReader::open(zip);
    ASSERT_TRUE(reader) << describe(reader.error());
    reader->setUnpackLimit(1 << 20);

    const std::vector<std::pair<std::string, ZipErrorKind>> refused{
        {"../evil.txt", ZipErrorKind::UnsafeName},      {"/tmp/evil-absolute.txt", ZipErrorKind::UnsafeName},
        {"C:evil.txt", ZipErrorKind::UnsafeName},       {"sub\\..\\..\\evil.txt", ZipErrorKind::UnsafeName},
        {"link/evil.txt", ZipErrorKind::UnsafeName},    {"folder/", ZipErrorKind::NotAFile},
        {"symlink", ZipErrorKind::NotAFile},            {"bomb.txt", ZipErrorKind::TooLarge},
        {"not-there.txt", ZipErrorKind::NotFound},
    };
    for (const auto& [name, kind] : refused) {
        const auto result = reader->extract(name, unpacked);
        ASSERT_FALSE(result) << name;
        EXPECT_EQ(result.error().kind, kind) << name << ": " << describe(result.error());
        EXPECT_NE(describe(result.error()).find(name), std::string::npos) << describe(result.error());
    }
    EXPECT_EQ(reader->read("bomb.txt").error().kind, ZipErrorKind::TooLarge);
    EXPECT_EQ(reader->read("good.txt", 3).error().kind, ZipErrorKind::TooLarge);
    EXPECT_FALSE(reader->extractAll(unpacked));

    EXPECT_EQ(listFolder(unpacked), std::vector<std::string>{"link"});
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(home.path().parent_path() / "evil.txt"));
    EXPECT_FALSE(fs::exists("/tmp/evil-absolute.txt"));
    ASSERT_TRUE(reader->extract("good.txt", unpacked));
    EXPECT_EQ(readFile(unpacked / "good.txt"), "good");
}

TEST_F(ZipArchiveTest, FilesThatAreNoSoundZipAreRefused) {
    const fs::path good = home / "good.zip";
    ASSERT_TRUE(writeZip(good, {ZipMember::fromBytes("data.txt", std::string(4000, 'x') + "tail")}));
    const std::string bytes = readFile(good);

    std::string flipped = bytes;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x55);  // inside the packed data of the member
    writeFile(home / "flipped.zip", flipped);
    writeFile(home / "cut.zip", bytes.substr(0, bytes.size() / 2));
    writeFile(home / "text.zip", "Name,Team\r\nSmith,Eagles\r\n");

    const std::vector<std::pair<fs::path, ZipErrorKind>> cases{
        {home / "missing.zip", ZipErrorKind::NotFound},
        {home / "cut.zip", ZipErrorKind::NotAZip},
        {home / "text.zip", ZipErrorKind::NotAZip},
        {home.path(), ZipErrorKind::NotAZip},
    };
    for (const auto& [file, kind] : cases) {
        const auto reader = ZipReader::open(file);
        ASSERT_FALSE(reader) << file;
        EXPECT_EQ(reader.error().kind, kind) << file << ": " << describe(reader.error());
    }

    auto damaged = ZipReader::open(home / "flipped.zip");
    ASSERT_TRUE(damaged);
    const auto extracted = damaged->extract("data.txt", unpacked);
    ASSERT_FALSE(extracted);
    EXPECT_EQ(extracted.error().kind, ZipErrorKind::Damaged) << describe(extracted.error());
    EXPECT_TRUE(fs::is_empty(unpacked));
}

}  // namespace
}  // namespace sk::backup
