#include "core/interchange/records_transfer.h"

#include <algorithm>
#include <tuple>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/division_store.h"
#include "core/domain/event_codes.h"
#include "core/domain/record_entry.h"
#include "core/domain/record_lists.h"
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

vn3::TrackRecord toLine(const RecordRow& r, const TransferBrackets& brackets) {
    vn3::TrackRecord t;
    t.SEX = r.sex;
    t.DISTANCE = r.distance;
    t.EVENT = r.event;
    t.LO_HI = r.loAge * 100 + r.hiAge;
    t.Bracket = brackets.text(r.bracket);
    t.Event_YM = r.eventYm;
    t.SCORE = r.score;
    t.TIMING = r.timing;
    t.MARK_YM = r.markYm;
    t.RECTEXT = r.recText;
    t.REC_MONTH = r.recMonth;
    t.REC_DAY = r.recDay;
    t.REC_YEAR = r.recYear;
    t.BRACKET = r.bracket;
    t.DIVISION = r.bracket ? brackets.abbreviation(r.bracket) : r.division;
    t.OUT_DOOR = r.outDoor;
    t.EV_SPEC = r.evSpec;
    t.AFFILIATION = r.affiliation;
    t.RELAYNAMES = r.relayNames;
    return t;
}

RecordRow fromLine(const vn3::TrackRecord& t, const TransferBrackets& brackets) {
    RecordRow r;
    r.sex = t.SEX;
    r.distance = t.DISTANCE;
    r.event = t.EVENT;
    r.loAge = t.LO_HI / 100;
    r.hiAge = t.LO_HI % 100;
    r.bracket = t.BRACKET ? t.BRACKET : brackets.number(t.Bracket);
    r.eventYm = std::string(normalUnit(t.Event_YM));
    r.score = t.SCORE;
    r.timing = t.TIMING;
    r.markYm = std::string(normalUnit(t.MARK_YM));
    r.recText = t.RECTEXT;
    r.recMonth = t.REC_MONTH;
    r.recDay = t.REC_DAY;
    r.recYear = t.REC_YEAR;
    r.division = r.bracket ? std::string() : t.DIVISION;
    r.outDoor = t.OUT_DOOR;
    r.evSpec = t.EV_SPEC;
    r.affiliation = t.AFFILIATION;
    r.relayNames = t.RELAYNAMES;
    r.ir = isRelayEvent(r.event) ? "R" : "I";
    return r;
}

// The grouping a list that arrives by file is given: what its records use.
ListGrouping groupingOf(const std::vector<RecordRow>& rows) {
    ListGrouping grouping = ListGrouping::Open;
    for (const auto& r : rows) {
        if (r.bracket) return ListGrouping::Bracket;
        if (!r.division.empty()) return ListGrouping::Division;
        if (r.loAge != 0 || r.hiAge != 99) grouping = ListGrouping::AgeGroups;
    }
    return grouping;
}

bool endsWithName(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && sameName(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

std::optional<std::filesystem::path> ExportRecords(Database& db, std::int64_t list,
                                                   const std::filesystem::path& folder) {
    const auto recordList = findRecordList(db, list);
    if (!recordList) {
        showMessage(GetLocalString(13610, "Please select a Record File to export."));
        return std::nullopt;
    }
    auto rows = LoadRecords(db, list);
    std::stable_sort(rows.begin(), rows.end(), [](const RecordRow& a, const RecordRow& b) {
        return std::tie(a.event, a.distance, a.sex, a.hiAge) < std::tie(b.event, b.distance, b.sex, b.hiAge);
    });
    const TransferBrackets brackets(db);
    const auto target = folder / (recordList->descript + "_REC.tcl");
    const bool written = vn3::writeTransferFile(target, [&](vn3::Output& out) {
        if (!VN3A1Record(out, VN3NewHeader(vn3::kRecords, options().line1))) return false;
        for (const auto& row : rows)
            if (!VN3RecordRecords(out, toLine(row, brackets))) return false;
        return true;
    });
    if (!written) return std::nullopt;
    showMessage(std::to_string(rows.size()) + GetLocalString(13611, " records exported."), {}, Icon::Information);
    return target;
}

std::optional<RecordsFileName> recordsFileName(const std::filesystem::path& file) {
    if (!sameName(file.extension().string(), ".tcl")) return std::nullopt;
    std::string name = file.stem().string();
    if (endsWithName(name, "_REC")) name.resize(name.size() - 4);
    RecordsFileName result;
    if (endsWithName(name, "-IN")) {
        name.resize(name.size() - 3);
        result.outdoor = "I";
    } else if (endsWithName(name, "-OUT")) {
        name.resize(name.size() - 4);
        result.outdoor = "O";
    }
    result.name = name;
    return result;
}

std::optional<std::int64_t> ImportRecords(Database& db, const std::filesystem::path& file,
                                          const std::optional<std::string>& newName) {
    const auto fileName = recordsFileName(file);
    if (!fileName) {
        showMessage(GetLocalString(13612, "Not a valid filename"));
        return std::nullopt;
    }
    const auto checked = VN3FileCheck(file, vn3::ImportKind::Records);
    if (!checked) return std::nullopt;
    if (checked->fileType != vn3::kRecords) {
        showMessage(GetLocalString(13613, "The selected file does not contain Records."));
        return std::nullopt;
    }
    const TransferBrackets brackets(db);
    std::vector<RecordRow> rows;
    vn3::TrackRecord line;
    for (const auto& text : checked->lines) {
        const auto type = vn3::lineType(text);
        if (type == "G1" && LoadVN3RecordRec(text, line)) rows.push_back(fromLine(line, brackets));
        if (type == "G2" && !rows.empty() && LoadVN3RecordRec(text, line)) rows.back() = fromLine(line, brackets);
    }
    const std::string name = newName.value_or(fileName->name);
    if (name.empty()) {
        showMessage(GetLocalString(13512, "You must supply a name for the record file."));
        return std::nullopt;
    }
    if (!vn3::confirmNameChange(GetLocalString(13614, "Record"), fileName->name, name)) {
        vn3::showImportCanceled();
        return std::nullopt;
    }
    std::string outdoor = fileName->outdoor;
    if (outdoor.empty()) outdoor = !rows.empty() && rows.front().outDoor == "I" ? "I" : "O";
    const auto existing = findRecordListByName(db, name, outdoor);
    if (existing && !vn3::confirmReplace(name, GetLocalString(13615, " Records for "))) return std::nullopt;
    const bool done = runProcedure("frmImportRecords.ImportRecords", [&] {
        Transaction transaction(db);
        const std::int64_t list = existing ? existing->record : AddRecordDefinition(db, name, outdoor, groupingOf(rows));
        const auto grouping = existing ? existing->ageGroups : listGroupingCode(groupingOf(rows));
        if (existing) db.exec("DELETE FROM RECORDS WHERE RECORD = ?", list);
        for (auto row : rows) {
            row.record = list;
            row.outDoor = outdoor;
            row.ageGroups = grouping;
            insertRecordRow(db, row);
        }
        transaction.commit();
        return true;
    });
    if (!done) return std::nullopt;
    announceChange("RECNAME");
    announceChange("RECORDS");
    showMessage(std::to_string(rows.size()) + GetLocalString(13616, " records imported."), {}, Icon::Information);
    return static_cast<std::int64_t>(rows.size());
}

}  // namespace sk
