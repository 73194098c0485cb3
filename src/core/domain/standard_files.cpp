#include "core/domain/standard_files.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/event_codes.h"
#include "core/domain/standard_tables.h"
#include "core/i18n/local_string.h"
#include "core/schema/standard_list_table.h"
#include "core/screens/message_lines.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk {
namespace {

constexpr std::string_view kFileColumns = "StdFile, Descript, AGEGROUPS, BETTERTHAN";
constexpr std::string_view kRowColumns =
    "Std, Lo_Age, Hi_age, Score, Distance, Event, Sex, I_R, EV_SPEC, ENGLISH, BRACKET, DIVISION";

StandardFile readFile(const Statement& st) { return {st.text(0), st.text(1), st.text(2), st.boolean(3)}; }

StandardRow readRow(const Statement& st) {
    return {st.int64(0),       st.integer(1), st.integer(2), static_cast<Mark>(st.int64(3)),
            static_cast<std::int32_t>(st.int64(4)), st.integer(5), st.text(6), st.text(7), st.text(8),
            st.text(9),        st.integer(10), st.text(11)};
}

// The table of a file that exists, by its quoted name; nothing for any other name.
std::optional<std::string> fileTable(Database& db, std::string_view name) {
    if (!isPlainTableName(name) || !findStandardFile(db, name) || !db.tableExists(name)) return std::nullopt;
    return quoteName(name);
}

bool refuse(const std::string& text) {
    showMessage(text);
    return false;
}

bool checkRow(const StandardRow& row, ListGrouping grouping) {
    if (row.sex.empty()) return refuse(GetLocalString(13560, "Please select a sex for the standard."));
    if (!isEventCode(row.event)) return refuse(GetLocalString(13561, "Please select an Event for the Standard."));
    if (needsDistance(row.event) && row.distance <= 0)
        return refuse(GetLocalString(13562, "Please select a Distance for the Standard."));
    if (grouping == ListGrouping::AgeGroups && row.loAge == 0 && row.hiAge == 0)
        return refuse(GetLocalString(13563, "Please set the Age Group."));
    if ((grouping == ListGrouping::Bracket && row.bracket == 0) ||
        (grouping == ListGrouping::Division && trimmed(row.division).empty()))
        return refuse(GetLocalString(13534, "Please select an Age Division."));
    if (row.sex != "M" && row.sex != "F") return refuse(GetLocalString(13564, "Please select a Gender"));
    if (grouping == ListGrouping::AgeGroups && row.hiAge < row.loAge)
        return refuse(GetLocalString(13535, "High Age must be greater than Low Age."));
    return true;
}

// A row brought to its file's grouping: ages only for age groups (0-99 otherwise), the bracket or
// the division only where the grouping keeps them.
StandardRow fitted(StandardRow row, ListGrouping grouping) {
    row.english = std::string(normalUnit(row.english));
    if (row.ir.empty()) row.ir = "I";
    if (grouping != ListGrouping::AgeGroups) {
        row.loAge = 0;
        row.hiAge = 99;
    }
    if (grouping != ListGrouping::Bracket) row.bracket = 0;
    if (grouping != ListGrouping::Division) row.division.clear();
    return row;
}

bool sameKeyExists(Database& db, const std::string& table, const StandardRow& row) {
    return db.scalarInt("SELECT count(*) FROM " + table +
                            " WHERE Distance = ? AND Event = ? AND coalesce(EV_SPEC, '') = ? AND Sex = ? AND I_R = ? "
                            "AND ENGLISH = ? AND Lo_Age = ? AND Hi_age = ? AND BRACKET = ? AND "
                            "coalesce(DIVISION, '') = ? AND Std <> ?",
                        row.distance, row.event, row.evSpec, row.sex, row.ir, row.english, row.loAge, row.hiAge,
                        row.bracket, row.division, row.std)
               .value_or(0) > 0;
}

}  // namespace

bool isStandardFileName(std::string_view name) {
    return isPlainTableName(name) && name.size() <= kDesignatorWidth && !sameName(name, kMultipleStandards);
}

std::vector<StandardFile> LoadStandardFiles(Database& db) {
    std::vector<StandardFile> files;
    auto st = db.query("SELECT " + std::string(kFileColumns) + " FROM STDNAME ORDER BY StdFile");
    while (st.step()) files.push_back(readFile(st));
    return files;
}

std::vector<StandardFile> standardFilesForGrouping(Database& db, ListGrouping grouping) {
    std::vector<StandardFile> files;
    auto st = db.query("SELECT " + std::string(kFileColumns) + " FROM STDNAME WHERE AGEGROUPS = ? ORDER BY StdFile",
                       listGroupingCode(grouping));
    while (st.step()) files.push_back(readFile(st));
    return files;
}

std::optional<StandardFile> findStandardFile(Database& db, std::string_view name) {
    auto st = db.query("SELECT " + std::string(kFileColumns) + " FROM STDNAME WHERE StdFile = ?", std::string(name));
    if (!st.step()) return std::nullopt;
    return readFile(st);
}

std::vector<StandardRow> LoadStandardRows(Database& db, std::string_view name) {
    std::vector<StandardRow> rows;
    const auto table = fileTable(db, name);
    if (!table) return rows;
    auto st = db.query("SELECT " + std::string(kRowColumns) + " FROM " + *table +
                       " ORDER BY Sex, I_R, Event, Distance, ENGLISH, Hi_age, Lo_Age, Std");
    while (st.step()) rows.push_back(readRow(st));
    return rows;
}

bool CreateStandardFile(Database& db, StandardFile file) {
    file.stdFile = std::string(trimmed(file.stdFile));
    if (sameName(file.stdFile, kMultipleStandards))
        return refuse(joinLines({GetLocalString(13565, "MULT is a reserved Standard name for Multiple Standards."),
                                 GetLocalString(13566, "Please use another name for your Standard.")}));
    if (file.stdFile.empty()) return refuse(GetLocalString(13567, "You must supply a name for the standard."));
    if (!isStandardFileName(file.stdFile))
        return refuse(GetLocalString(13568, "A standard name holds up to four letters, digits or \"_\" and does not start with a digit."));
    if (!file.grouping())
        return refuse(GetLocalString(13569, "Please select the Event Age Grouping for this Standard."));
    if (findStandardFile(db, file.stdFile) || db.tableExists(file.stdFile))
        return refuse(file.stdFile + GetLocalString(13515, " already exists."));
    const bool done = runProcedure("frmStandards.CreateStandard", [&] {
        Transaction transaction(db);
        AddstandardDefinition(db, file);
        transaction.commit();
        return true;
    });
    return announceIf(done, "STDNAME");
}

void AddstandardDefinition(Database& db, const StandardFile& file) {
    if (!isStandardFileName(file.stdFile)) throw std::invalid_argument("not a standard name: " + file.stdFile);
    db.createTable(schema::standardListTable(file.stdFile));
    db.exec("INSERT INTO STDNAME (StdFile, Descript, AGEGROUPS, BETTERTHAN) VALUES (?, ?, ?, ?)", file.stdFile,
            file.descript, file.ageGroups, file.betterThan);
}

std::int64_t insertStandardRow(Database& db, std::string_view file, const StandardRow& row) {
    const std::string table = quoteName(file);
    const std::int64_t key = db.scalarInt("SELECT coalesce(max(Std), 0) + 1 FROM " + table).value_or(1);
    db.exec("INSERT INTO " + table + " (" + std::string(kRowColumns) + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            key, row.loAge, row.hiAge, row.score, row.distance, row.event, row.sex, row.ir, row.evSpec, row.english,
            row.bracket, row.division);
    return key;
}

std::optional<std::int64_t> CopyStandards(Database& db, std::string_view from, std::string_view to) {
    const auto source = fileTable(db, from);
    const auto target = fileTable(db, to);
    const auto rows = LoadStandardRows(db, from);
    if (!source || !target || rows.empty()) {
        showMessage(GetLocalString(13570, "No standards available to copy in selected file."));
        return std::nullopt;
    }
    const bool done = runProcedure("frmStandards.CopyStandards", [&] {
        Transaction transaction(db);
        for (const auto& row : rows) insertStandardRow(db, to, row);
        transaction.commit();
        return true;
    });
    if (!done) return std::nullopt;
    announceChange("STDNAME");
    showMessage(std::to_string(rows.size()) + GetLocalString(13571, " standards copied."), {}, Icon::Information);
    return static_cast<std::int64_t>(rows.size());
}

std::optional<std::int64_t> AddStandardRow(Database& db, std::string_view file, StandardRow row) {
    const auto definition = findStandardFile(db, file);
    const auto table = fileTable(db, file);
    if (!definition || !table) {
        showMessage(GetLocalString(13572, "Please select a standard or create a new standard."));
        return std::nullopt;
    }
    const auto grouping = definition->grouping().value_or(ListGrouping::Open);
    if (!checkRow(row, grouping)) return std::nullopt;
    row = fitted(std::move(row), grouping);
    row.std = 0;
    if (sameKeyExists(db, *table, row)) {
        showMessage(GetLocalString(13573, "That times standard already exists."));
        return std::nullopt;
    }
    std::int64_t key = 0;
    const bool done = runProcedure("frmStandards.AddStandard", [&] {
        key = insertStandardRow(db, file, row);
        return true;
    });
    if (!done) return std::nullopt;
    announceChange("STDNAME");
    return key;
}

bool UpdateStandardRow(Database& db, std::string_view file, const StandardRow& row) {
    const auto table = fileTable(db, file);
    if (!table || sameKeyExists(db, *table, row)) return refuse(GetLocalString(13574, "Could not update standard."));
    const bool done = runProcedure("frmStandards.UpdateStandard", [&] {
        db.exec("UPDATE " + *table +
                    " SET Lo_Age = ?, Hi_age = ?, Score = ?, Distance = ?, Event = ?, Sex = ?, I_R = ?, EV_SPEC = ?, "
                    "ENGLISH = ?, BRACKET = ?, DIVISION = ? WHERE Std = ?",
                row.loAge, row.hiAge, row.score, row.distance, row.event, row.sex, row.ir, row.evSpec, row.english,
                row.bracket, row.division, row.std);
        return true;
    });
    return announceIf(done, "STDNAME");
}

bool DeleteStandardRow(Database& db, std::string_view file, std::int64_t std) {
    const auto table = fileTable(db, file);
    if (!table) return false;
    const bool done = runProcedure("frmStandards.DeleteStandard", [&] {
        db.exec("DELETE FROM " + *table + " WHERE Std = ?", std);
        return true;
    });
    return announceIf(done, "STDNAME");
}

bool DeleteStandardFile(Database& db, std::string_view name) {
    const auto file = findStandardFile(db, name);
    if (!file) return refuse(GetLocalString(13572, "Please select a standard or create a new standard."));
    if (!askYesNo(joinLines({GetLocalString(13575, "Warning: This will completely remove the currently displayed standard."),
                             GetLocalString(13576, "Are you sure you want to delete the [") + file->stdFile +
                                 GetLocalString(13577, "] Time Standard ?")})))
        return false;
    const bool done = runProcedure("frmStandards.DeleteStandardFile", [&] {
        Transaction transaction(db);
        if (isPlainTableName(file->stdFile) && db.tableExists(file->stdFile))
            db.exec("DROP TABLE " + quoteName(file->stdFile));
        db.exec("DELETE FROM STDNAME WHERE StdFile = ?", file->stdFile);
        transaction.commit();
        return true;
    });
    return announceIf(done, "STDNAME");
}

bool SaveMultipleStandards(Database& db, const std::vector<std::string>& names) {
    if (names.size() > kMostMultipleStandards) return refuse(GetLocalString(13578, "You may only select 5 Standards."));
    for (const auto& name : names)
        if (!findStandardFile(db, name))
            return refuse(GetLocalString(13579, "Standard File not found") + ": " + name);
    std::array<std::string, kMostMultipleStandards> chosen;
    std::copy(names.begin(), names.end(), chosen.begin());
    const bool done = runProcedure("frmMultipleStandards.Save", [&] {
        db.exec("UPDATE OPTIONS SET STAN1 = ?, STAN2 = ?, STAN3 = ?, STAN4 = ?, STAN5 = ?", chosen[0], chosen[1],
                chosen[2], chosen[3], chosen[4]);
        return true;
    });
    if (done) options().stan = chosen;
    return announceIf(done, "OPTIONS");
}

}  // namespace sk
