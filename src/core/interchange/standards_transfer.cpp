#include "core/interchange/standards_transfer.h"

#include <algorithm>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/backup/zip_archive.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/event_codes.h"
#include "core/domain/standard_files.h"
#include "core/i18n/local_string.h"
#include "core/interchange/list_transfer.h"
#include "core/interchange/transfer_brackets.h"
#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_line.h"
#include "core/interchange/vn3_readers.h"
#include "core/interchange/vn3_writers.h"
#include "core/util/text.h"

namespace sk {
namespace {

constexpr std::string_view kPrefix = "Standards-";

vn3::Standard toLine(const StandardRow& r, const TransferBrackets& brackets) {
    vn3::Standard s;
    s.Sex = r.sex;
    s.DISTANCE = r.distance;
    s.EVENT = r.event;
    s.LO_HI = r.loAge * 100 + r.hiAge;
    s.Bracket = brackets.text(r.bracket);
    s.ENGLISH = r.english;
    s.EV_SPEC = r.evSpec;
    s.SCORE = r.score;
    return s;
}

StandardRow fromLine(const vn3::Standard& s, const TransferBrackets& brackets) {
    StandardRow r;
    r.sex = s.Sex;
    r.distance = s.DISTANCE;
    r.event = s.EVENT;
    r.ir = isRelayEvent(s.EVENT) ? "R" : "I";
    r.loAge = s.LO_HI / 100;
    r.hiAge = s.LO_HI % 100;
    r.score = s.SCORE;
    r.english = std::string(normalUnit(s.ENGLISH));
    r.evSpec = s.EV_SPEC;
    r.bracket = brackets.number(s.Bracket);
    return r;
}

ListGrouping groupingOf(const std::vector<StandardRow>& rows) {
    ListGrouping grouping = ListGrouping::Open;
    for (const auto& r : rows) {
        if (r.bracket) return ListGrouping::Bracket;
        if (r.loAge != 0 || r.hiAge != 99) grouping = ListGrouping::AgeGroups;
    }
    return grouping;
}

// The first standards file of a zip, unpacked into the work folder; nothing after the message when
// the zip holds none or cannot be read.
std::optional<std::filesystem::path> unpackStandards(const std::filesystem::path& zip) {
    auto failed = [](const backup::ZipError& error) {
        showMessage(GetLocalString(13628, "There was an error extracting from your ZIP file.  Error: ") +
                    backup::describe(error));
        return std::nullopt;
    };
    auto reader = backup::ZipReader::open(zip);
    if (!reader) return failed(reader.error());
    const auto entries = reader->entries();
    const auto member = std::find_if(entries.begin(), entries.end(), [](const backup::ZipEntry& entry) {
        return entry.isFile && standardsFileName(std::filesystem::path(entry.name).filename());
    });
    if (member == entries.end()) {
        showMessage(GetLocalString(13629, "The zip file you selected does not contain Standards for import."));
        return std::nullopt;
    }
    const auto folder = paths::dataFolder() / "KRDLTemp";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    auto extracted = reader->extract(member->name, folder);
    if (!extracted) return failed(extracted.error());
    return *extracted;
}

bool isZipFile(const std::filesystem::path& file) { return sameName(file.extension().string(), ".zip"); }

}  // namespace

std::optional<std::filesystem::path> ExportStandards(Database& db, const std::string& name,
                                                     const std::filesystem::path& folder) {
    const auto file = findStandardFile(db, name);
    if (!file) {
        showMessage(GetLocalString(13620, "Please select a Standards File to export."));
        return std::nullopt;
    }
    const auto rows = LoadStandardRows(db, file->stdFile);
    const TransferBrackets brackets(db);
    const auto target = folder / (std::string(kPrefix) + file->stdFile + ".tcl");
    const bool written = vn3::writeTransferFile(target, [&](vn3::Output& out) {
        if (!VN3A1Record(out, VN3NewHeader(vn3::kStrideKeeperResults, options().line1))) return false;
        for (const auto& row : rows)
            if (!VN3StandardRecord(out, toLine(row, brackets))) return false;
        return true;
    });
    if (!written) return std::nullopt;
    showMessage(std::to_string(rows.size()) + GetLocalString(13621, " Standards exported."), {}, Icon::Information);
    return target;
}

std::optional<std::string> standardsFileName(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    if (!sameName(file.extension().string(), ".tcl") || stem.size() <= kPrefix.size() ||
        !sameName(std::string_view(stem).substr(0, kPrefix.size()), kPrefix))
        return std::nullopt;
    return stem.substr(kPrefix.size());
}

std::optional<std::int64_t> ImportStandards(Database& db, const std::filesystem::path& chosen,
                                            const std::optional<std::string>& newName) {
    const auto unpacked = isZipFile(chosen) ? unpackStandards(chosen) : std::optional<std::filesystem::path>(chosen);
    if (!unpacked) return std::nullopt;
    const std::filesystem::path& file = *unpacked;
    const auto fileName = standardsFileName(file);
    if (!fileName) {
        showMessage(GetLocalString(13622, "Incorrect Standards File Name."));
        return std::nullopt;
    }
    const auto checked = VN3FileCheck(file, vn3::ImportKind::Results);
    if (!checked) return std::nullopt;
    const TransferBrackets brackets(db);
    std::vector<StandardRow> rows;
    for (const auto& text : checked->lines) {
        vn3::Standard line;
        if (vn3::lineType(text) == "I1" && LoadVN3StandardRec(text, line)) rows.push_back(fromLine(line, brackets));
    }
    if (checked->fileType != vn3::kStrideKeeperResults || rows.empty()) {
        showMessage(GetLocalString(13623, "The selected file does not contain Standards."));
        return std::nullopt;
    }
    const std::string name = newName.value_or(*fileName);
    if (!vn3::confirmNameChange(GetLocalString(13624, "Standard"), *fileName, name)) {
        vn3::showImportCanceled();
        return std::nullopt;
    }
    if (!isStandardFileName(name)) {
        showMessage(GetLocalString(13568, "A standard name holds up to four letters, digits or \"_\" and does not start with a digit."));
        return std::nullopt;
    }
    const auto existing = findStandardFile(db, name);
    if (!existing && db.tableExists(name)) {
        showMessage(name + GetLocalString(13515, " already exists."));
        return std::nullopt;
    }
    if (existing && !vn3::confirmReplace(name, GetLocalString(13625, " Standards for "))) return std::nullopt;
    const bool done = runProcedure("frmImportStandards.ImportStandards", [&] {
        Transaction transaction(db);
        if (!existing || !db.tableExists(existing->stdFile)) {
            if (existing) db.exec("DELETE FROM STDNAME WHERE StdFile = ?", existing->stdFile);
            AddstandardDefinition(db, {name, name, listGroupingCode(groupingOf(rows)), true});
        } else {
            db.exec("DELETE FROM " + quoteName(existing->stdFile));
        }
        const std::string table = existing ? existing->stdFile : name;
        for (const auto& row : rows) insertStandardRow(db, table, row);
        transaction.commit();
        return true;
    });
    if (!done) return std::nullopt;
    announceChange("STDNAME");
    showMessage(GetLocalString(13626, "A Total of ") + std::to_string(rows.size()) +
                    GetLocalString(13627, " Standards were imported."),
                {}, Icon::Information);
    return static_cast<std::int64_t>(rows.size());
}

}  // namespace sk
