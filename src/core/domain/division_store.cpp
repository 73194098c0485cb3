#include "core/domain/division_store.h"

#include <fmt/format.h>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/age_groups.h"
#include "core/domain/standard_tables.h"
#include "core/i18n/local_string.h"
#include "core/util/trim.h"

namespace sk {
namespace {

constexpr std::string_view kDivisionFields =
    "BRACKET.BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT";

std::vector<Division> readDivisions(Statement& st) {
    std::vector<Division> divisions;
    while (st.step())
        divisions.push_back({st.integer(0), st.text(1), st.text(2), st.integer(3), st.integer(4), st.text(5), st.text(6)});
    return divisions;
}

// Every meet event, record and standard of division `from` moves to division `to`.
void moveDivisionReferences(Database& db, int from, int to) {
    std::vector<std::string> tables = {"MTEVENT", "MTEVENTE", "RECORDS"};
    for (auto& table : standardListTables(db)) tables.push_back(std::move(table));
    for (const auto& table : tables)
        if (db.tableExists(table))
            db.exec(fmt::format("UPDATE {} SET BRACKET = ? WHERE BRACKET = ?", quoteName(table)), to, from);
}

bool refuse(const std::string& message) {
    showMessage(message);
    return false;
}

}  // namespace

std::vector<Division> loadDivisions(Database& db) {
    auto st = db.query(fmt::format("SELECT {} FROM BRACKET ORDER BY BRACKET.BRACKET", kDivisionFields));
    return readDivisions(st);
}

std::vector<Division> DivisionsOfMeet(Database& db, std::optional<std::int64_t> meet, EventSide side) {
    if (!meet) {
        auto st = db.query(fmt::format("SELECT {} FROM BRACKET ORDER BY LOW_AGE", kDivisionFields));
        return readDivisions(st);
    }
    auto st = db.query(fmt::format("SELECT DISTINCT {0} FROM BRACKET INNER JOIN {1} ON BRACKET.BRACKET = {1}.BRACKET "
                                   "WHERE {1}.MEET = ? ORDER BY BRACKET.LOW_AGE",
                                   kDivisionFields, eventTable(side)),
                       *meet);
    return readDivisions(st);
}

bool SaveDivision(Database& db, Division division, std::optional<int> original) {
    division.abbr = std::string(trimmed(division.abbr));
    if (!checkAgeRange(division.lowAge, division.highAge)) return false;
    if (!dateRuleFromCode(division.lowRule) || !dateRuleFromCode(division.highRule))
        return refuse(GetLocalString(8708, "Please pick the Date Calc of both ages."));
    bool saved = false;
    runProcedure("frmBracket.SaveDivision", [&] {
        const int others = original.value_or(-1);
        if (division.number == 0)
            division.number = static_cast<int>(db.scalarInt("SELECT MAX(BRACKET) FROM BRACKET").value_or(0)) + 1;
        if (division.number != others &&
            db.scalarInt("SELECT 1 FROM BRACKET WHERE BRACKET = ? LIMIT 1", division.number))
            return refuse(GetLocalString(8709, "Division number ") + std::to_string(division.number) +
                          GetLocalString(8710, " is already used."));
        if (!division.abbr.empty()) {
            auto st = db.query("SELECT BRACKET, LOW_AGE, HIGH_AGE FROM BRACKET WHERE UPPER(TRIM(ABBR)) = UPPER(?) AND BRACKET <> ?",
                               division.abbr, others);
            if (st.step()) {
                const int existing = st.integer(0);
                if (st.integer(1) != division.lowAge || st.integer(2) != division.highAge)
                    return refuse(GetLocalString(8711, "That abbreviation belongs to a division of other ages."));
                if (!askYesNo(GetLocalString(8701, "You have entered a name for a division that ") +
                                  GetLocalString(8702, "already exists but is for the same age range.") + "\r\n" +
                                  GetLocalString(8703, "Do you want to merge this Age Division with the existing one ?"),
                              GetLocalString(8704, "Duplicate Division Abbreviation")))
                    return false;
                Transaction transaction(db);
                if (original) {
                    moveDivisionReferences(db, *original, existing);
                    db.exec("DELETE FROM BRACKET WHERE BRACKET = ?", *original);
                }
                transaction.commit();
                saved = true;
                return true;
            }
        }
        Transaction transaction(db);
        if (original) {
            db.exec("UPDATE BRACKET SET BRACKET = ?, BRACK_NAME = ?, ABBR = ?, LOW_AGE = ?, HIGH_AGE = ?, LOW_YRDAT = ?, "
                    "HIGH_YRDAT = ? WHERE BRACKET = ?",
                    division.number, division.name, division.abbr, division.lowAge, division.highAge, division.lowRule,
                    division.highRule, *original);
            if (division.number != *original) moveDivisionReferences(db, *original, division.number);
        } else {
            db.exec("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    division.number, division.name, division.abbr, division.lowAge, division.highAge, division.lowRule,
                    division.highRule);
        }
        transaction.commit();
        saved = true;
        return true;
    });
    return announceIf(saved, "BRACKET");
}

bool RemoveDivision(Database& db, int number) {
    const bool removed = runProcedure("frmBracket.RemoveDivision", [&] {
        if (db.scalarInt("SELECT 1 FROM RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT = MTEVENT.MTEVENT "
                         "WHERE MTEVENT.BRACKET = ? LIMIT 1",
                         number))
            return refuse(GetLocalString(8705, "There are Results linked to this Division.  You can not remove it."));
        if (db.scalarInt("SELECT 1 FROM ENTRY INNER JOIN MTEVENTE ON ENTRY.MtEvent = MTEVENTE.MTEVENT "
                         "WHERE MTEVENTE.BRACKET = ? LIMIT 1",
                         number))
            return refuse(GetLocalString(8706, "There are Entries linked to this Division.  You can not remove it."));
        db.exec("DELETE FROM BRACKET WHERE BRACKET = ?", number);
        return true;
    });
    return announceIf(removed, "BRACKET");
}

int RemoveDivisionsWithoutAbbreviation(Database& db) {
    int removed = 0;
    runProcedure("frmBracket.RemoveDivisionsWithoutAbbreviation", [&] {
        removed = static_cast<int>(db.exec("DELETE FROM BRACKET WHERE TRIM(COALESCE(ABBR, '')) = ''"));
        return true;
    });
    if (removed > 0) showMessage(GetLocalString(8707, "Removed Brackets that were added but no Abbreviation entered."));
    if (removed > 0) announceChange("BRACKET");
    return removed;
}

}  // namespace sk
