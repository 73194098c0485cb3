// Broken and hostile input: valid interchange files and zips, mutated at random (fixed seed), are
// refused with a message or imported without a crash, and the database always passes its
// integrity check with no result left without its meet event, athlete or relay team.

#include <fstream>
#include <random>

#include "core/app/open_database.h"
#include "core/backup/zip_archive.h"
#include "core/domain/ranking.h"
#include "core/interchange/import_zip.h"
#include "core/interchange/vn3_checksum.h"
#include "core/interchange/vn3_export.h"
#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_import.h"
#include "core_exports/export_fixture.h"

namespace sk::test {
namespace {
namespace fs = std::filesystem;

// Number of mutants tried; at the end more than kRounds / 4, that is more than 20, must import
// completely.
constexpr int kRounds = 80;

// Dereferences the read without a check; the files read here are fresh exports.
std::vector<std::string> linesOf(const fs::path& file) { return *VN3ReadLines(file); }

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Binary mode keeps the CRLF line ends exactly as written, with no newline translation.
    for (const std::string& line : lines) out << line << "\r\n";
}

// One to four changes: a byte, a line type, a digit in a number's columns, a line removed,
// repeated or moved.
std::vector<std::string> mutated(std::vector<std::string> lines, std::mt19937& random) {
    static const std::vector<std::string> types{"B1", "B2", "C1", "C4", "C8", "C9", "D1", "D7", "DI",
                                                "E1", "E2", "E2P", "E3", "F1", "F2", "F3", "G1", "Z9"};
    // pick(n) draws uniformly from 0 to n - 1, so n must be at least 1.
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // One to four changes: 1 plus a draw from 0 to 3.
    const int changes = 1 + static_cast<int>(pick(4));
    for (int i = 0; i < changes && lines.size() > 1; ++i) {
        const std::size_t at = 1 + pick(lines.size() - 1);
        std::string& line = lines[at];
        switch (pick(6)) {
        // Only columns 2 to 115 change, leaving the line type in columns 0 and 1 and everything
        // from column 116 alone; the new byte runs from 0x20 to 0xFF.
        case 0: line[2 + pick(114)] = static_cast<char>(0x20 + pick(0xE0)); break;
        case 1: {
            const std::string& type = types[pick(types.size())];
            // A type overwrites as many leading characters as it has: three for E2P, two for the
            // others.
            line.replace(0, type.size(), type);
            break;
        }
        case 2: line[2 + pick(114)] = static_cast<char>('0' + pick(10)); break;
        case 3: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 4: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line); break;
        // Swaps with another line after the header, which may be the same line.
        default: std::swap(line, lines[1 + pick(lines.size() - 1)]); break;
        }
    }
    // Most mutants keep their checksums, so that the import itself reads them.
    if (pick(10) != 0)
        for (std::string& line : lines)
            if (line.size() == 120) line.replace(118, 2, VN3Checksum(std::string_view(line).substr(0, 116)));
    return lines;
}

class ImportRobustness : public ExportTest {
protected:
    // Run after each import that got past the check. integrityCheck() must report nothing and
    // every result's MTEVENT must exist. The ATHLETE column must point at an athlete for I_R = 'I'
    // and at a relay for I_R = 'R'.
    void expectSound() {
        EXPECT_TRUE(db().integrityCheck().empty());
        EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM RESULT R LEFT JOIN MTEVENT V ON V.MTEVENT = R.MTEVENT "
                                 "WHERE V.MTEVENT IS NULL"),
                  0);
        EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM RESULT R WHERE (R.I_R = 'I' AND NOT EXISTS "
                                 "(SELECT 1 FROM ATHLETE A WHERE A.Athlete = R.ATHLETE)) OR (R.I_R = 'R' AND NOT "
                                 "EXISTS (SELECT 1 FROM RELAY L WHERE L.RELAY = R.ATHLETE))"),
                  0);
    }
};

TEST_F(ImportRobustness, MutatedFilesAreRefusedWithAMessageOrImportedSoundly) {
    ASSERT_TRUE(ReRankAll(db(), false));
    const auto results = ExportResults(db(), meet, {}, folder);
    const auto roster = ExportAthletes(db(), {}, folder);
    ASSERT_TRUE(results && roster);
    const auto resultsFile = interchangeFileToImport(*results), rosterFile = interchangeFileToImport(*roster);
    ASSERT_TRUE(resultsFile && rosterFile);
    // Even rounds mutate the results file and odd rounds the roster (round % 2).
    const std::vector<std::vector<std::string>> bases{linesOf(*resultsFile), linesOf(*rosterFile)};
    ASSERT_TRUE(createDatabase(home / "target.mdb"));

    // A fixed seed makes every run produce the same mutants.
    std::mt19937 random(20261213);
    ScriptedUi answers;
    // Every question is answered No, so no prompt holds up the loop.
    answers.answerAll(Answer::No);
    int imported = 0;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path file = home / ("M" + std::to_string(round) + ".TCL");
        writeLines(file, mutated(bases[round % 2], random));
        // Clearing the recorded messages makes the checks below see only this round's messages.
        answers.clear();
        const auto checked = VN3FileCheck(file, vn3::ImportKind::Results);
        if (!checked) {
            EXPECT_FALSE(answers.messages().empty()) << "refused without a message: " << file;
            continue;
        }
        ImportOptions options;
        // The options follow the round's remainders, so rounds combine them differently. Round 0
        // sets all four and imports as a roster (0 % 7 == 0); round 6 sets only overwriteAthletes
        // and competitorNumbers.
        options.overwriteAthletes = round % 3 == 0;
        options.overwriteGroups = round % 5 == 0;
        options.competitorNumbers = round % 2 == 0;
        options.replaceResults = round % 4 == 0;
        const ImportSummary done = VN3Import(db(), *checked, file, round % 7 == 0 ? ImportMode::Roster : ImportMode::Results,
                                             options);
        // A stopped import must have shown its processing error. A file refused by the check skips
        // the soundness check; an imported or stopped one does not.
        if (done.complete)
            ++imported;
        else
            EXPECT_TRUE(answers.showedContaining("Processing error on")) << file;
        expectSound();
    }
    EXPECT_GT(imported, kRounds / 4);
}

TEST_F(ImportRobustness, DamagedAndHostileZipsAreRefusedWithAMessage) {
    const auto results = ExportResults(db(), meet, {}, folder);
    ASSERT_TRUE(results);
    std::string bytes;
    {
        std::ifstream in(*results, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::mt19937 random(7);
    ScriptedUi answers;
    answers.answerAll(Answer::No);
    for (int round = 0; round < 40; ++round) {
        std::string damaged = bytes;
        // Three random positions each get a random byte; two draws can hit the same position.
        for (int i = 0; i < 3; ++i)
            damaged[std::uniform_int_distribution<std::size_t>(0, damaged.size() - 1)(random)] =
                static_cast<char>(random() & 0xFF);
        const fs::path zip = home / ("Z" + std::to_string(round) + ".ZIP");
        // The temporary stream writes and closes the file before it is opened as a zip.
        std::ofstream(zip, std::ios::binary) << damaged;
        answers.clear();
        const auto file = interchangeFileToImport(zip);
        if (!file) {
            EXPECT_FALSE(answers.messages().empty()) << zip;
            continue;
        }
        // Whatever the import does with a damaged file, only the database's soundness is checked
        // afterwards.
        if (const auto checked = VN3FileCheck(*file, vn3::ImportKind::Results))
            VN3Import(db(), *checked, *file, ImportMode::Results, {});
        expectSound();
    }

    // A zip without an interchange file. (Names that would land outside the work folder are the
    // zip layer's refusal, tested with it.)
    const fs::path hostile = home / "hostile.zip";
    // A well-formed zip whose only member is a text file.
    ASSERT_TRUE(backup::writeZip(hostile, {backup::ZipMember::fromBytes("notes.txt", "hello")}));
    answers.clear();
    EXPECT_FALSE(interchangeFileToImport(hostile));
    EXPECT_TRUE(answers.showed("No interchange files (.tcl) were found in the selected Zip file."));
}

}  // namespace
}  // namespace sk::test
