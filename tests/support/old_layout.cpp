#include "support/old_layout.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/db/database.h"
#include "core/schema/default_rows.h"
#include "core/schema/standard_list_table.h"
#include "core/schema/team_tables.h"

namespace sk::test {
namespace {

// Fields added to the layout after "2.0Ab", by table.
const std::map<std::string, std::set<std::string>>& laterFields() {
    static const std::map<std::string, std::set<std::string>> fields = [] {
        std::map<std::string, std::set<std::string>> f = {
            {"ATHLETE", {"DateClubJoined", "DateGroupJoined"}},
            {"MEET", {"MEET_PLACE_MEN", "MEET_PLACE_WOMEN", "DeadLine", "ExportEntriesDate"}},
            {"TEAM", {"Region", "Contact"}},
            {"COACHES",
             {"Cert4", "cCell", "PrimaryMale", "PrimaryFemale", "MaleOnly", "FemaleOnly", "cLastName", "cFirstName",
              "Export", "Head"}},
            {"RESULT", {"MultiResultID"}},
            {"RECNAME", {"OUTDOOR", "Flag"}},
            {"OPTIONS",
             {"ShowSprint", "AgeupToCurrent", "SysAgeUp", "MtAgeUp", "MtDate", "DefaultDir", "LastDir", "rptLastFirst",
              "rptShowMI", "rptFILast", "rptFirstLI", "rptShowPref", "UseState", "ShowCompNumber", "IncludeSignature",
              "Signature1", "Signature2", "Organization", "PointsByPlace", "CusPrompt4", "CusPrompt5", "CusPrompt6"}},
        };
        for (int i = 1; i <= 5; ++i) f["OPTIONS"].insert("STAN" + std::to_string(i));
        for (int i = 1; i <= 10; ++i) f["OPTIONS"].insert("Place" + std::to_string(i));
        return f;
    }();
    return fields;
}

// Fields that were narrower at "2.0Ab".
const std::map<std::pair<std::string, std::string>, int> kOldSizes = {
    {{"ATHLETE", "ID_NO"}, 10},       {{"ATHLETE", "REG2"}, 10},        {{"ATHINFO", "EMail"}, 30},
    {{"ATHINFO", "EMail2"}, 30},      {{"ATHINFO", "EMailAthlete"}, 30}, {{"ATHINFO", "EMail1P2"}, 30},
    {{"ATHINFO", "EMail2P2"}, 30},
};

const std::set<std::string> kLaterTables = {"CUSTOMRPTS", "REPORTORDER", "CUSTOMLAYOUT", "CUSTOMLAYOUTVALUES"};

TableDef oldDefinition(TableDef table) {
    const auto later = laterFields().find(table.name);
    if (later != laterFields().end())
        std::erase_if(table.fields, [&](const FieldDef& f) { return later->second.contains(f.name); });
    for (auto& field : table.fields)
        if (auto size = kOldSizes.find({table.name, field.name}); size != kOldSizes.end()) field.size = size->second;
    std::erase_if(table.indexes, [&](const IndexDef& index) {
        return std::any_of(index.fields.begin(), index.fields.end(), [&](const std::string& f) { return !table.field(f); });
    });
    return table;
}

void fillLayoutCatalogue(Database& db) {
    auto insert = db.prepare("INSERT INTO CUSTOMLAYOUTFIELDS (FieldName, Description, Size, Abbr) VALUES (?, ?, ?, ?)");
    for (const char* name : {"TEAM", "LAST", "FIRST", "ID_NO", "REG2", "DAYP1", "EVEP1", "DAYP2", "EVEP2", "CUSVALUE1"}) {
        const auto* row = schema::customLayoutField(name);
        const bool oldText = std::string(name) == "EVEP2";
        insert.reset();
        insert.bindAll(row->name, oldText ? "Work Phone 2" : row->description,
                       std::string(name) == "ID_NO" || std::string(name) == "REG2" ? 10 : row->size,
                       oldText ? "Wk Ph 2" : row->abbreviation);
        insert.execute();
    }
}

void fillRows(Database& db) {
    db.exec("INSERT INTO OPTIONS (DbVersion, Citizen, Language, BackupCheck, UpdateCheck, DashDistance) "
            "VALUES ('2.0Ab', 'USA', 'English', 30, 14, 400)");
    db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'RUN', 'Riverside Runners')");
    db.exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex, ID_NO) VALUES "
            "(1, 1, 'Hill', 'Tom', 'M', 'A123456789'), (2, 1, 'Ward', 'Ann', 'F', 'B1')");
    db.exec("INSERT INTO ATHINFO (Athlete, EMail) VALUES (1, 'tom.hill@riverside-runners.org')");
    db.exec("INSERT INTO COACHES (Coaches, Team, CName, CTitle) VALUES "
            "(1, 1, 'Smith, John', 'Head Coach'), (2, 1, 'Mary Ann Lee', 'Assistant')");

    db.exec("INSERT INTO MEET (MEET, MNAME, START, OUT_DOOR) VALUES (1, 'Spring Open', '2003-04-12', 'O'), "
            "(2, 'Winter Classic', '2003-01-18', 'I'), (3, 'Goals - Outdoors', '1950-01-01', 'O')");
    db.exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, MTEVX, DISTANCE, EVENT, SEX, I_R, EVENT_YM, EV_SPEC, AthsInRelay) "
            "VALUES (1, 1, 1, '', 100, 1, 'M', 'I', 'M', 'Trials', 0), (2, 1, 2, '', 400, 19, 'M', 'R', 'M', '', 4), "
            "(3, 2, 1, '', 60, 1, 'F', 'I', '', '', 0), (4, 3, 1, '', 100, 1, '', 'I', 'M', '', 0)");
    db.exec("INSERT INTO RESULT (RESULT, MEET, ATHLETE, I_R, TEAM, SCORE, F_P, DISTANCE, EVENT, MTEVENT, TIMING, SORT_ID, "
            "MARK_YD, EV_SPEC) VALUES "
            "(1, 1, 1, 'I', 1, 1150, 'F', 100, 1, 1, 'A', 1150, 'M', ''), "
            "(2, 1, 1, 'N', 1, 1210, 'F', 100, 19, 2, 'A', 0, '', ''), "
            "(3, 2, 2, 'I', 1, 820, 'F', 60, 1, 3, 'A', 820, '', ''), "
            "(4, 3, 1, 'G', 1, 1250, 'F', 100, 1, 4, 'A', 1250, 'M', ''), "
            "(5, 3, 2, 'G', 1, 1400, 'F', 100, 1, 4, 'A', 1400, 'M', '')");
    db.exec("INSERT INTO RECORDS (RECORD, DISTANCE, EVENT, SEX, I_R, SCORE, MARK_YM) VALUES (1, 1, 3, 'M', 'I', 45000, 'M')");
    db.exec("INSERT INTO RECNAME (Record, Descript) VALUES (1, 'Club')");
    db.exec("INSERT INTO STDNAME (StdFile, Descript, AGEGROUPS) VALUES ('AAU', 'Junior Olympics', 'O')");
    db.exec("INSERT INTO AAU (Std, Distance, Event, Sex, I_R, ENGLISH, Score) VALUES (1, 100, 1, 'M', 'I', 'M', 1200)");
}

}  // namespace

void writeOldLayoutDatabase(const std::filesystem::path& file, std::string_view password) {
    Database db = Database::create(file);
    for (const auto& table : schema::teamTables())
        if (!kLaterTables.contains(table.def.name)) db.createTable(oldDefinition(table.def));
    auto standards = schema::standardListTable("AAU");
    standards.indexes.erase(standards.indexes.begin() + 1, standards.indexes.end());
    db.createTable(standards);
    fillLayoutCatalogue(db);
    fillRows(db);
    db.changePassword("", password);
}

}  // namespace sk::test
