#include "core/domain/record_lists.h"

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"
#include "core/screens/message_lines.h"
#include "core/util/trim.h"

namespace sk {
namespace {

constexpr std::string_view kSaveProcedure = "frmRecords.SaveRecordFile";
constexpr std::string_view kColumns = "Record, Descript, AgeGroups, OUTDOOR, Flag";

RecordList readList(Statement& st) {
    return {st.int64(0), st.text(1), st.text(2), st.text(3), st.text(4)};
}

std::string kindChange(bool toIndoor) {
    return toIndoor ? GetLocalString(13510, "Outdoors to Indoors") : GetLocalString(13511, "Indoors to Outdoors");
}

bool checkList(Database& db, const RecordList& list) {
    if (list.descript.empty()) {
        showMessage(GetLocalString(13512, "You must supply a name for the record file."));
        return false;
    }
    if (list.outdoor != "O" && list.outdoor != "I") {
        showMessage(GetLocalString(13513, "Please select either Outdoor or Indoor"));
        return false;
    }
    if (!list.grouping()) {
        showMessage(GetLocalString(13514, "Please select the Event Age Grouping for these Records."));
        return false;
    }
    if (db.scalarInt("SELECT count(*) FROM RECNAME WHERE Descript = ? AND OUTDOOR = ? AND Record <> ?", list.descript,
                     list.outdoor, list.record)
            .value_or(0) > 0) {
        showMessage(joinLines({list.descript + GetLocalString(13515, " already exists."),
                               GetLocalString(13516, "Your new Record File name matches an existing Record File name.")}));
        return false;
    }
    // Several lists may be hidden at once; any other flag marks one list only.
    if (!list.flag.empty() && !list.hidden()) {
        auto st = db.query("SELECT Descript FROM RECNAME WHERE Flag = ? AND Record <> ?", list.flag, list.record);
        if (st.step()) {
            showMessage(GetLocalString(13517, "The selected Flag is already in use by ") + st.text(0));
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<RecordList> LoadRecordLists(Database& db) {
    std::vector<RecordList> lists;
    auto st = db.query("SELECT " + std::string(kColumns) + " FROM RECNAME ORDER BY Record");
    while (st.step()) lists.push_back(readList(st));
    return lists;
}

std::optional<RecordList> findRecordList(Database& db, std::int64_t record) {
    auto st = db.query("SELECT " + std::string(kColumns) + " FROM RECNAME WHERE Record = ?", record);
    if (!st.step()) return std::nullopt;
    return readList(st);
}

std::optional<RecordList> findRecordListByName(Database& db, std::string_view name, std::string_view outdoor) {
    auto st = db.query("SELECT " + std::string(kColumns) + " FROM RECNAME WHERE Descript = ? AND OUTDOOR = ?",
                       std::string(name), std::string(outdoor));
    if (!st.step()) return std::nullopt;
    return readList(st);
}

std::int64_t recordCount(Database& db, std::int64_t record) {
    return db.scalarInt("SELECT count(*) FROM RECORDS WHERE RECORD = ?", record).value_or(0);
}

std::optional<std::int64_t> SaveRecordList(Database& db, RecordList list) {
    list.descript = std::string(trimmed(list.descript));
    if (!checkList(db, list)) return std::nullopt;
    const auto before = list.record ? findRecordList(db, list.record) : std::nullopt;
    const bool kindChanged = before && before->outdoor != list.outdoor;
    if (kindChanged) {
        const std::string change = kindChange(list.indoor());
        const std::string warning =
            joinLines({GetLocalString(13518, "Warning: you have changed this record from ") + change,
                       GetLocalString(13519, "This will change any existing records in this record from ") + change,
                       GetLocalString(13520, "Are you sure you want to make this change ?")});
        if (!askYesNo(warning)) return std::nullopt;
    }
    std::int64_t key = list.record;
    const bool saved = runProcedure(kSaveProcedure, [&] {
        Transaction transaction(db);
        if (before) {
            db.exec("UPDATE RECNAME SET Descript = ?, AgeGroups = ?, OUTDOOR = ?, Flag = ? WHERE Record = ?",
                    list.descript, list.ageGroups, list.outdoor, list.flag, list.record);
            if (kindChanged) db.exec("UPDATE RECORDS SET OUT_DOOR = ? WHERE RECORD = ?", list.outdoor, list.record);
        } else {
            key = AddRecordDefinition(db, list.descript, list.outdoor, *list.grouping());
            db.exec("UPDATE RECNAME SET Flag = ? WHERE Record = ?", list.flag, key);
        }
        transaction.commit();
        return true;
    });
    if (!saved) return std::nullopt;
    announceChange("RECNAME", key);
    if (kindChanged) announceChange("RECORDS");
    return key;
}

std::optional<std::int64_t> CopyRecordList(Database& db, std::int64_t from, std::int64_t to) {
    const auto source = findRecordList(db, from);
    const auto target = findRecordList(db, to);
    if (!source || !target || recordCount(db, from) == 0) {
        showMessage(GetLocalString(13521, "No Records available to copy in selected file."));
        return std::nullopt;
    }
    if (source->outdoor != target->outdoor) {
        const std::string what = target->indoor() ? GetLocalString(13522, "Outdoor Records to Indoor Records")
                                                  : GetLocalString(13523, "Indoor Records to Outdoor Records");
        const std::string title =
            GetLocalString(13524, "Copy ") + source->descript + GetLocalString(13525, "  into  ") + target->descript;
        if (!askYesNo(GetLocalString(13526, "Warning: You are copying ") + what +
                          GetLocalString(13527, ".  Do you still want to copy these records ?"),
                      title))
            return std::nullopt;
    }
    std::int64_t copied = 0;
    const bool done = runProcedure("frmRecords.CopyRecords", [&] {
        Transaction transaction(db);
        copied = db.exec(
            "INSERT INTO RECORDS (RECORD, LO_AGE, HI_AGE, RECTEXT, OUT_DOOR, SCORE, AGEGROUPS, MARK_YM, TIMING, "
            "DISTANCE, EVENT, SEX, I_R, REC_MONTH, REC_DAY, REC_YEAR, EV_SPEC, BRACKET, AFFILIATION, RELAYNAMES, "
            "EVENT_YM, DIVISION) SELECT ?, LO_AGE, HI_AGE, RECTEXT, ?, SCORE, AGEGROUPS, MARK_YM, TIMING, DISTANCE, "
            "EVENT, SEX, I_R, REC_MONTH, REC_DAY, REC_YEAR, EV_SPEC, BRACKET, AFFILIATION, RELAYNAMES, EVENT_YM, "
            "DIVISION FROM RECORDS WHERE RECORD = ? ORDER BY rowid",
            to, target->outdoor, from);
        transaction.commit();
        return true;
    });
    if (!done) return std::nullopt;
    announceChange("RECORDS");
    return copied;
}

bool DeleteRecordList(Database& db, std::int64_t record) {
    if (!askYesNo(joinLines({GetLocalString(13528, "Warning: This will completely remove the currently displayed Records."),
                             GetLocalString(13529, "Are you sure you want to delete these Records ?")})))
        return false;
    const bool done = runProcedure("frmRecords.DeleteRecordFile", [&] {
        Transaction transaction(db);
        db.exec("DELETE FROM RECORDS WHERE RECORD = ?", record);
        db.exec("DELETE FROM RECNAME WHERE Record = ?", record);
        transaction.commit();
        return true;
    });
    if (done) {
        announceChange("RECORDS");
        announceChange("RECNAME", record);
    }
    return done;
}

std::int64_t AddRecordDefinition(Database& db, const std::string& name, const std::string& outdoor,
                                 ListGrouping grouping) {
    const std::int64_t key = db.scalarInt("SELECT coalesce(max(Record), 0) + 1 FROM RECNAME").value_or(1);
    db.exec("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR, Flag) VALUES (?, ?, ?, ?, '')", key, name,
            listGroupingCode(grouping), outdoor);
    return key;
}

}  // namespace sk
