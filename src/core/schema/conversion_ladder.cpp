/*
 * Upgrades a team database layout to the current version inside one transaction.
 * RunConversionLadder runs firstStep, which adds and reads the version field and then writes the
 * current version. Next it runs, in table order, each ladder step whose version the found version
 * is older than, and finally lastStep. Each step goes through runStep, and any failure returns
 * false before commit. The version is read before the current one is written, which is why
 * firstStep returns it.
 */
#include "core/schema/conversion_ladder.h"

#include <string>
#include <vector>

#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/transaction.h"
#include "core/domain/standard_tables.h"
#include "core/i18n/local_string.h"
#include "core/schema/add_field.h"
#include "core/schema/goal_meets.h"
#include "core/schema/layout_field_rows.h"
#include "core/schema/layout_version.h"
#include "core/schema/standard_list_table.h"
#include "core/schema/structure_update.h"
#include "core/schema/team_tables.h"

namespace sk {
namespace {

constexpr std::string_view kProcedure = "frmConvert.UpdateToCurrentVersion";

// Every relay meet event is set to four athletes.
void relaysOfFour(Database& db) { db.exec("UPDATE MTEVENT SET AthsInRelay = 4 WHERE I_R = 'R'"); }

// Results of relay legs take the unit of their meet event and compare by their own mark.
void relayLegUnits(Database& db) {
    // EXISTS keeps results without a matching meet event from having their unit set to NULL by the
    // subquery.
    db.exec("UPDATE RESULT SET MARK_YD = (SELECT EVENT_YM FROM MTEVENT WHERE MTEVENT.MTEVENT = RESULT.MTEVENT), "
            "SORT_ID = SCORE WHERE I_R = 'N' AND EXISTS (SELECT 1 FROM MTEVENT WHERE MTEVENT.MTEVENT = RESULT.MTEVENT)");
}

// Mile records are in yards units and their distance in tenths of a mile.
void mileRecords(Database& db) {
    db.exec("UPDATE RECORDS SET MARK_YM = 'E' WHERE EVENT = 3");
    // Only distances below 10 are multiplied; for example, 1 becomes 10, and a distance already
    // converted is left alone.
    db.exec("UPDATE RECORDS SET DISTANCE = DISTANCE * 10 WHERE EVENT = 3 AND DISTANCE < 10");
}

void goalMeets(Database& db) { schema::UpdateGoalMeets(db); }

// Athlete ID numbers grow to 15 characters.
void longerAthleteIds(Database& db) {
    // The custom layout sizes change only when both fields were resized.
    if (ResizeField(db, "ATHLETE", "ID_NO", 15) && ResizeField(db, "ATHLETE", "REG2", 15))
        db.exec("UPDATE CUSTOMLAYOUTFIELDS SET Size = 15 WHERE FieldName = 'ID_NO' OR FieldName = 'REG2'");
    // The ID_NO index is dropped and created again from the current ATHLETE definition.
    for (const auto& index : schema::teamTable("ATHLETE").def.indexes) {
        if (index.name != "ID_NO") continue;
        db.dropIndex("ATHLETE", index.name);
        db.createIndex("ATHLETE", index);
    }
}

void resultEventNotes(Database& db) {
    db.exec("UPDATE RESULT SET EV_SPEC = (SELECT EV_SPEC FROM MTEVENT WHERE MTEVENT.MTEVENT = RESULT.MTEVENT) "
            "WHERE EXISTS (SELECT 1 FROM MTEVENT WHERE MTEVENT.MTEVENT = RESULT.MTEVENT)");
}

void competitorNumberLayoutField(Database& db) {
    // A span of one element holding the competitor-number layout field.
    schema::addMissingLayoutFields(db, std::span(schema::customLayoutField("COMP_NO"), 1));
}

// A failure here fails the step: a step the ladder skipped must not be committed.
void sprintLabel(Database& db) {
    // Each standard list table's indexes are rebuilt before the ShowSprint option is added.
    for (const auto& table : standardListTables(db)) schema::rebuildStandardListIndexes(db, table);
    static const FieldAddition fields[] = {{"OPTIONS", boolean("ShowSprint")}};
    addFields(db, fields);
}

void ageUpDates(Database& db) {
    static const FieldAddition fields[] = {
        {"OPTIONS", integer("AgeupToCurrent")},
        {"OPTIONS", date("SysAgeUp")},
        {"OPTIONS", integer("MtAgeUp")},
        {"OPTIONS", date("MtDate")},
    };
    addFields(db, fields);
}

// Steps are applied in this order, each only when the found version is older than its own version.
constexpr LadderStep kSteps[] = {
    {"2.0Ab", relaysOfFour},       {"2.0Ac", relayLegUnits},  {"2.0Ba", mileRecords},
    {"2.0Bc", goalMeets},          {"2.0Ce", longerAthleteIds}, {"2.0Dd", resultEventNotes},
    {"2.0Dh", competitorNumberLayoutField}, {"2.0Do", sprintLabel}, {"2.0Dr", ageUpDates},
};

// Step one: the version field (the version found is returned, the current one written), the units
// of meet events, the event note of results and the relay sizes of meet events.
std::string firstStep(Database& db) {
    static const FieldAddition versionField[] = {{"OPTIONS", text("DbVersion", 5)}};
    addFields(db, versionField);
    std::string found = ReadLayoutVersion(db);
    // The stored version becomes current here, but found keeps the old one for choosing steps; an
    // uncommitted transaction does not keep this write.
    if (found != kCurrentLayout) db.exec("UPDATE OPTIONS SET DbVersion = ?", kCurrentLayout);
    // Runs before the new fields are added.
    CheckMeetEventUnits(db);
    static const FieldAddition fields[] = {
        {"RESULT", text("EV_SPEC", 12)},
        {"MTEVENTE", integer("AthsInRelay")},
        {"MTEVENT", integer("AthsInRelay")},
    };
    addFields(db, fields);
    return found;
}

// The last step: the fields the structure update adds first, and the competitor-number option.
void lastStep(Database& db) {
    addFields(db, earlierFieldAdditions());
    static const FieldAddition fields[] = {{"OPTIONS", boolean("ShowCompNumber")}};
    addFields(db, fields);
}

}  // namespace

std::span<const LadderStep> ladderSteps() { return kSteps; }

void CheckMeetEventUnits(Database& db) {
    struct Meet {
        std::int64_t key;
        std::string name;
    };
    std::vector<Meet> meets;
    auto st = db.query("SELECT DISTINCT MTEVENT.MEET, MEET.MNAME FROM MTEVENT INNER JOIN MEET ON MTEVENT.MEET = MEET.MEET "
                       "WHERE COALESCE(MTEVENT.EVENT_YM, '') = '' ORDER BY MEET.MNAME");
    while (st.step()) meets.push_back({st.int64(0), st.text(1)});
    for (const auto& meet : meets) {
        // Asked once per meet whose events lack a unit: yes gives "M", no gives "E".
        const bool metres = askYesNo(GetLocalString(7450, "Error found in events for Meet: ") + meet.name + "\r\n" +
                                     GetLocalString(7451, "Were the RUNNING events for the above meet in Meters ?"));
        const std::string unit = metres ? "M" : "E";
        // Only events and results of that meet with a distance above 0 and a unit other than E or
        // M are set.
        db.exec("UPDATE MTEVENT SET EVENT_YM = ? WHERE MEET = ? AND COALESCE(EVENT_YM, '') NOT IN ('E', 'M') "
                "AND DISTANCE > 0",
                unit, meet.key);
        db.exec("UPDATE RESULT SET MARK_YD = ? WHERE MEET = ? AND COALESCE(MARK_YD, '') NOT IN ('E', 'M') "
                "AND DISTANCE > 0",
                unit, meet.key);
    }
}

bool RunConversionLadder(Database& db) {
    return runProcedure(kProcedure, [&] {
        Transaction transaction(db);
        std::string found;
        // found is filled inside the step so the later steps can be chosen by it.
        if (!runStep(kProcedure, [&] { found = firstStep(db); })) return false;
        for (const auto& step : kSteps)
            if (VersionOlder(found, step.version) && !runStep(kProcedure, [&] { step.apply(db); })) return false;
        if (!runStep(kProcedure, [&] { lastStep(db); })) return false;
        // Commits only after the first step, every chosen step and the last step have succeeded.
        transaction.commit();
        return true;
    });
}

}  // namespace sk
