#include "core/schema/team_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sk::schema {
namespace {

FieldDef withDefault(FieldDef field, Value value) {
    field.defaultValue = std::move(value);
    return field;
}

FieldDef yesByDefault(std::string name) { return withDefault(boolean(std::move(name)), std::int64_t{1}); }
FieldDef noByDefault(std::string name) { return withDefault(boolean(std::move(name)), std::int64_t{0}); }
FieldDef number(FieldDef field, std::int64_t value) { return withDefault(std::move(field), value); }

IndexDef primaryIndex(std::string name, std::vector<std::string> fields) {
    return {std::move(name), std::move(fields), true, true};
}
IndexDef uniqueIndex(std::string name, std::vector<std::string> fields) {
    return {std::move(name), std::move(fields), false, true};
}
IndexDef plainIndex(std::string name, std::vector<std::string> fields) {
    return {std::move(name), std::move(fields), false, false};
}

// Most tables follow the field rule: texts may be empty, Byte and Integer fields start at 0.
TableSpec ruled(TableDef def, std::string_view procedure) { return {withFieldRule(std::move(def)), procedure}; }
TableSpec plain(TableDef def, std::string_view procedure) { return {std::move(def), procedure}; }

// Appends `count` fields named prefix1 ... prefixN (or prefix(1) ... with `parenthesised`).
void appendNumbered(std::vector<FieldDef>& fields, int count, const std::string& prefix, bool parenthesised,
                    FieldDef (*make)(std::string)) {
    for (int i = 1; i <= count; ++i)
        fields.push_back(make(parenthesised ? prefix + "(" + std::to_string(i) + ")" : prefix + std::to_string(i)));
}

FieldDef text4(std::string name) { return text(std::move(name), 4); }

TableDef athleteTable() {
    return {"ATHLETE",
            {autoNumber("Athlete"), longField("Team"), text("Group", 3), text("SubGr", 3), text("Last", 20),
             text("First", 20), text("Initial", 1), text("Sex", 1), date("Birth"), integer("Age"), text("Class", 3),
             text("ID_NO", 15), boolean("Inactive"), text("Pref", 20), integer("Batch"), longField("Comp_No"),
             text("REG2", 15), text("REG3", 12), text("CURR_YR", 2), text("PREV_YR", 2), longField("LINK_NO"),
             longField("theSort"), date("DateClubJoined"), date("DateGroupJoined")},
            {primaryIndex("ZID", {"Athlete"}), plainIndex("ID_NO", {"ID_NO"}),
             plainIndex("LastName", {"Last", "First", "Initial"})}};
}

TableDef athInfoTable() {
    return {"ATHINFO",
            {longField("Athlete"),       text("Addr", 30),          text("City", 30),
             text("ZIP", 10),            text("Cntry", 15),         text("DayP1", 20),
             text("EveP1", 20),          text("FaxP1", 20),         text("DayP2", 20),
             text("EveP2", 20),          text("FaxP2", 20),         text("MailTo", 40),
             date("RegDate"),            text("EMail", 50),         text("MedCondition", 120),
             text("Medication", 120),    text("DoctorName", 30),    text("DoctorPhone", 20),
             text("EmerContact", 30),    text("EmerPhone", 20),     text("MailTo2", 40),
             text("Addr2", 30),          text("City2", 30),         text("State2", 3),
             text("ZIP2", 10),           text("Cntry2", 20),        text("EMail2", 50),
             boolean("UseMailTo"),       text("CusValue1", 20),     text("CusValue2", 20),
             text("CusValue3", 20),      text("State", 3),          text("SecAddr", 30),
             text("SecAddr2", 30),       text("PrimaryLast", 20),   text("PrimaryFirst1", 20),
             text("PrimaryFirst2", 20),  text("SecondaryLast", 20), text("SecondaryFirst1", 20),
             text("SecondaryFirst2", 20), text("CellP1", 20),       text("CellP2", 20),
             boolean("UseBoth"),         text("EveP1P2", 20),       text("CellP1P2", 20),
             text("EMail1P2", 50),       text("EveP2P2", 20),       text("CellP2P2", 20),
             text("EMail2P2", 50),       text("CellAthlete", 20),   text("EMailAthlete", 50),
             text("Middle", 20)},
            {primaryIndex("ZID", {"Athlete"})}};
}

TableDef athRecrTable() {
    return {"ATHRECR",
            {longField("Athlete"), integer("Grad"),        text("PicFile", 11),   text("HS_Name", 30),
             text("HS_Phone", 20), text("HS_Addr", 30),    text("HS_City", 20),   text("HS_State", 3),
             text("HS_ZIP", 10),   text("HS_Coach", 30),   text("Oth_Team", 30),  text("Oth_Coach", 30),
             text("HS_Study", 20), integer("HS_Rank"),     integer("HS_Num"),     single("HS_GPA"),
             text("Activities", 50), text("Awards", 20),   text("Add_Info", 50),  text("Camps", 50),
             integer("T1Score"),   text("Remarks", 50),    integer("T3Score1"),   integer("T2Score"),
             integer("Height"),    integer("Weight"),      text("Oth_Phone", 20), text("Picture", 60),
             boolean("Video"),     text("Comments", 255),  text("T1Name", 8),     text("T2Name", 8),
             text("T3Name", 8),    text("T3SName1", 8),    text("T3SName2", 8),   integer("T3Score2")},
            {primaryIndex("ZID", {"Athlete"})}};
}

TableDef teamTableDef() {
    return {"TEAM",
            {autoNumber("Team"), text("TCode", 5), text("TName", 30), text("Short", 16), text("MailTo", 40),
             text("TAddr", 30), text("TCity", 30), text("TState", 3), text("TZip", 10), text("TCntry", 3),
             text("Day", 20), text("Eve", 20), text("Fax", 20), text("TType", 3), longField("NumAth"),
             text("EMail", 50), boolean("TF2000"), text("MailType", 1), integer("TEAM_REG"), text("AltAbbr", 6),
             text("Region", 3), text("Contact", 30)},
            {primaryIndex("ZID", {"Team"}), plainIndex("Code", {"TCode"}), plainIndex("Name", {"TName"})}};
}

TableDef coachesTable() {
    return {"COACHES",
            {autoNumber("Coaches"), longField("Team"), text("CPhone", 14), text("CEMail", 36), text("CName", 30),
             text("CTitle", 15), text("Cert1", 15), text("Cert2", 15), text("Cert3", 15), text("Cert4", 15),
             text("cCell", 20), boolean("PrimaryMale"), boolean("PrimaryFemale"), boolean("MaleOnly"),
             boolean("FemaleOnly"), text("cLastName", 20), text("cFirstName", 20), yesByDefault("Export"),
             boolean("Head")},
            {primaryIndex("ZID", {"Coaches"})}};
}

TableDef meetTable() {
    return {"MEET",
            {autoNumber("MEET"), text("MNAME", 45), date("START"), date("END"), date("AGEUP"), date("SINCE"),
             text("LOCATION", 45), text("REMARKS", 50), single("INDCHARGE"), single("RELCHARGE"),
             single("SURCHARGE"), text("MTYPE", 3), integer("MAXRUNENT"), integer("MAXFLDENT"),
             integer("MAXRELENT"), integer("MAXENT"), boolean("RESTRICTBEST"), text("AGEGROUPS", 1),
             withDefault(text("OUT_DOOR", 1), std::string("O")), text("MEET_KIND", 1), boolean("ENFORCEQUALIFYING"),
             integer("MEET_PLACE"), integer("TEAMS_IN"), single("TEAMSURCHARGE"), text("Instructions", 250),
             integer("MEET_PLACE_MEN"), integer("MEET_PLACE_WOMEN"), date("DeadLine"), date("ExportEntriesDate")},
            {primaryIndex("ZID", {"MEET"}), uniqueIndex("Name", {"MNAME", "START"}), plainIndex("Start", {"START"})}};
}

// The fields the two meet-event tables share, up to EVENT_YM.
std::vector<FieldDef> meetEventLeadingFields() {
    return {longField("MEET"),  integer("MTEV"),    text("MTEVX", 1),    integer("LO_HI"), text("ETYPE", 1),
            autoNumber("MTEVENT"), longField("DISTANCE"), integer("EVENT"), text("SEX", 1), text("I_R", 1),
            text("DIVISION", 3), integer("BRACKET"), text("EV_SPEC", 12), text("EVENT_YM", 1)};
}

std::vector<IndexDef> meetEventIndexes() {
    return {primaryIndex("ZID", {"MTEVENT"}), uniqueIndex("MtEv", {"MEET", "MTEV", "MTEVX"})};
}

TableDef mtEventTable() {
    auto fields = meetEventLeadingFields();
    fields.insert(fields.end(), {byteField("SESSION"), text("SESSION_LTR", 1), longField("MultiEventID"),
                                 integer("AthsInRelay")});
    return {"MTEVENT", std::move(fields), meetEventIndexes()};
}

TableDef mtEventETable() {
    auto fields = meetEventLeadingFields();
    fields.insert(fields.end(), {integer("SESSION"), text("SESSION_LTR", 1), longField("STANDARD"),
                                 withDefault(single("FEE"), 0.0), yesByDefault("BETTERTHAN"), integer("AthsInRelay")});
    return {"MTEVENTE", std::move(fields), meetEventIndexes()};
}

TableDef entryTable() {
    return {"ENTRY",
            {longField("Meet"), longField("Athlete"), text("I_R", 1), longField("Team"), longField("Score"),
             text("Ex", 1), longField("MtEvent"), text("Misc", 1), autoNumber("Entry"), text("English", 1),
             text("Timing", 1), byteField("HEAT"), byteField("LANE")},
            {primaryIndex("ZID", {"Entry"}), uniqueIndex("Athlete", {"Athlete", "Meet", "MtEvent", "I_R"}),
             uniqueIndex("Meet", {"Meet", "MtEvent", "Athlete", "I_R"}), plainIndex("MtEvent", {"MtEvent"})}};
}

TableDef resultTable() {
    return {"RESULT",
            {longField("MEET"), longField("ATHLETE"), text("I_R", 1), longField("TEAM"), longField("SCORE"),
             text("F_P", 1), longField("SPLIT"), text("EX", 1), byteField("NT"), autoNumber("RESULT"),
             longField("DISTANCE"), integer("EVENT"), longField("MTEVENT"), number(longField("POINTS"), 0), text("STATUS", 1),
             text("TIMING", 1), integer("PLACE"), integer("RANK"), integer("TRANK"), longField("SORT_ID"),
             integer("MARK_DAY"), text("WIND", 5), text("MARK_YD", 1), text("EV_SPEC", 12),
             longField("MultiResultID"), noByDefault("PtsCalc")},
            {primaryIndex("ZID", {"RESULT"}), plainIndex("Athlete", {"ATHLETE"}),
             plainIndex("Fast", {"ATHLETE", "I_R", "DISTANCE", "EVENT", "MARK_YD", "EV_SPEC", "RANK"}),
             plainIndex("FastField", {"ATHLETE", "I_R", "DISTANCE", "EVENT", "EV_SPEC", "RANK"}),
             uniqueIndex("Meet", {"MEET", "ATHLETE", "I_R", "MTEVENT", "F_P"})}};
}

TableDef relayTable() {
    std::vector<FieldDef> fields{autoNumber("RELAY"), longField("MEET"),    integer("LO_HI"),    longField("TEAM"),
                                 text("LETTER", 1),   integer("AGE_RANGE"), text("SEX", 1)};
    appendNumbered(fields, 8, "ATH", true, longField);
    fields.insert(fields.end(), {longField("DISTANCE"), integer("EVENT"), text("RELAYAGE", 3), text("DIVISION", 3)});
    return {"RELAY",
            std::move(fields),
            {primaryIndex("ZID", {"RELAY"}), plainIndex("ATH1", {"ATH(1)"}), plainIndex("ATH2", {"ATH(2)"}),
             plainIndex("ATH3", {"ATH(3)"}), plainIndex("ATH4", {"ATH(4)"}),
             plainIndex("Team", {"TEAM", "DISTANCE", "EVENT", "SEX", "LO_HI", "MEET", "LETTER"})}};
}

TableDef splitsTable(std::string name, bool withRelayLeg) {
    std::vector<FieldDef> fields{longField("SplitID"), byteField("SplitIndex"), longField("Split")};
    if (withRelayLeg) fields.push_back(text("RelayLeg", 1));
    return {std::move(name), std::move(fields), {primaryIndex("PrimaryKey", {"SplitID", "SplitIndex"})}};
}

TableDef recordsTable() {
    return {"RECORDS",
            {longField("RECORD"), integer("LO_AGE"), integer("HI_AGE"), text("RECTEXT", 39), text("OUT_DOOR", 1),
             longField("SCORE"), text("AGEGROUPS", 1), text("MARK_YM", 1), text("TIMING", 1), longField("DISTANCE"),
             integer("EVENT"), text("SEX", 1), text("I_R", 1), text("REC_MONTH", 2), text("REC_DAY", 2),
             text("REC_YEAR", 4), text("EV_SPEC", 8), integer("BRACKET"), text("AFFILIATION", 24),
             text("RELAYNAMES", 60), text("EVENT_YM", 1), text("DIVISION", 3)},
            {}};
}

TableDef optionsTable() {
    std::vector<FieldDef> fields{
        text("State", 3),
        text("Citizen", 3),
        text("Line1", 40),
        text("Line2", 40),
        noByDefault("RptUCase"),
        number(byteField("FavSex"), 1),
        text("Language", 8),
        byteField("LabelOption"),
        yesByDefault("ShowMI"),
        yesByDefault("ShowAges"),
        yesByDefault("ShowBirth"),
        yesByDefault("ShowClass"),
        noByDefault("ShowFirstFirst"),
        text("Favorite", 8),
        yesByDefault("ToScreen"),
        number(byteField("NumCopies"), 1),
        byteField("PaperSize"),
        yesByDefault("ShowConversion"),
        text("CusPrompt1", 20),
        text("CusPrompt2", 20),
        text("CusPrompt3", 20),
        number(byteField("LabelType"), 0),
        text("ImportDir", 60),
        text("ExportDir", 60),
        text("BackupDir", 60),
        text("ReportDir", 60),
        number(longField("FATUnder200"), 24),
        number(longField("FATOver200"), 14),
        longField("FATOver400"),
        text("REG1", 9),
        boolean("UseREG1"),
        text("REG2", 9),
        boolean("UseREG2"),
        text("AgeGrouping", 1),
        number(longField("DashDistance"), 400),
        number(byteField("NoAge"), 2),
        noByDefault("ShowBirthYear"),
        withDefault(text("PhonePrompt1", 14), std::string("Phone 1")),
        withDefault(text("PhonePrompt2", 14), std::string("Phone 2")),
        withDefault(text("PhonePrompt3", 14), std::string("FAX")),
        text("Version", 5),
        text("PalmImportDir", 60),
        number(byteField("BackupCheck"), 7),
        number(byteField("UpdateCheck"), 7),
        text("DefCity", 30),
        text("DefZIP", 10),
        text("DbVersion", 5),
        date("LastBackup"),
        boolean("ShowSprint"),
        integer("AgeupToCurrent"),
        date("SysAgeUp"),
        integer("MtAgeUp"),
        date("MtDate"),
        text("DefaultDir", 120),
        text("LastDir", 120),
        boolean("rptLastFirst"),
        boolean("rptShowMI"),
        boolean("rptFILast"),
        boolean("rptFirstLI"),
        boolean("rptShowPref"),
        byteField("UseState"),
        boolean("ShowCompNumber"),
        boolean("IncludeSignature"),
        text("Signature1", 78),
        text("Signature2", 78),
        text("Organization", 78),
    };
    appendNumbered(fields, 5, "STAN", false, text4);
    appendNumbered(fields, 10, "Place", false, integer);
    fields.insert(fields.end(),
                  {boolean("PointsByPlace"), text("CusPrompt4", 20), text("CusPrompt5", 20), text("CusPrompt6", 20),
                   noByDefault("AutoScore")});
    return {"OPTIONS", std::move(fields), {}};
}

TableDef customReportsTable() {
    return {"CUSTOMRPTS",
            {text("Name", 30),          integer("Type"),         longField("Team"),       text("Group", 3),
             text("SubGr", 3),          text("Class", 3),        integer("SortBy"),       integer("Sex"),
             integer("Prelim"),         integer("Splits"),       integer("theEvent"),     text("Distance", 12),
             integer("I_R"),            boolean("chkIncRelayLO"), boolean("chkStandards"), boolean("chkInactive"),
             boolean("chkSince"),       date("SinceDate"),       integer("LabelIndex"),   boolean("chkUntil"),
             date("UntilDate"),         boolean("chkRecords"),   text("RecName", 8),      boolean("chkNamesOnly"),
             boolean("chkNewStd"),      integer("Grouping"),     integer("AgeGroups"),    text("MeetType", 3),
             integer("TopN"),           text("StanAtLeast", 4),  boolean("chkChronological"), integer("Orientation"),
             boolean("chkActual"),      boolean("chkNoTimes"),   boolean("chkOnlyElig"),  integer("chkBest"),
             integer("RelaySwimmers"),  text("StdName", 8),      text("Designator", 4),   integer("ColIndex"),
             boolean("chkGoals")},
            {}};
}

std::vector<TableSpec> buildCatalogue() {
    std::vector<TableSpec> tables;
    tables.push_back(plain({"AGEGROUPS", {integer("Low_Age"), integer("High_Age"), boolean("Yes_Use")}, {}},
                           "basSetup.CreateAgeGroupTable"));
    tables.push_back(ruled(athInfoTable(), "basSetup.CreateAthInfoTable"));
    tables.push_back(ruled(athleteTable(), "basSetup.CreateAthleteTable"));
    tables.push_back(ruled(athRecrTable(), "basSetup.CreateAthRecrTable"));
    tables.push_back(ruled({"ATHREG", {text("ATH_REG", 1), text("AREG_NAME", 6), text("FULL_NAME", 20)}, {}},
                           "basSetup.CreateAthRegTable"));
    tables.push_back(ruled({"BRACKET",
                            {text("BRACK_NAME", 15), text("LOW_YRDAT", 1), text("HIGH_YRDAT", 1), integer("BRACKET"),
                             integer("LOW_AGE"), integer("HIGH_AGE"), text("ABBR", 3)},
                            {}},
                           "basSetup.CreateBracketTable"));
    tables.push_back(ruled(coachesTable(), "basSetup.CreateCoachesTable"));
    tables.push_back(ruled({"CODE",
                            {text("Abbr", 3), text("Desc", 30), autoNumber("Code"), byteField("Type")},
                            {primaryIndex("ZID", {"Abbr", "Type"})}},
                           "basSetup.CreateCodeTable"));
    tables.push_back(ruled(entryTable(), "basSetup.CreateEntryTable"));
    tables.push_back(plain(splitsTable("ESPLITS", true), "basSetup.CreateESplitsTable"));
    tables.push_back(ruled({"FAVORITES",
                            {text("FavName", 8), text("FavTeam", 5), text("FavGroup", 3), text("FavSubGr", 3),
                             text("FavClass", 3), text("FavMeetType", 3), date("SinceDate"), date("UntilDate")},
                            {primaryIndex("PrimaryKey", {"FavName"})}},
                           "basSetup.CreateFavoritesTable"));
    tables.push_back(ruled({"JOURNAL", {date("JDate"), text("Subject", 20), text("Comment", 255)}, {}},
                           "basSetup.CreateJournalTable"));
    tables.push_back(ruled(meetTable(), "basSetup.CreateMeetTable"));
    tables.push_back(ruled(mtEventTable(), "basSetup.CreateMtEventTable"));
    tables.push_back(ruled(mtEventETable(), "basSetup.CreateMtEventETable"));
    tables.push_back(ruled(optionsTable(), "basSetup.CreateOptionsTable"));
    tables.push_back(ruled({"RECNAME",
                            {longField("Record"), text("Descript", 15), text("AgeGroups", 1), text("OUTDOOR", 1),
                             text("Flag", 1)},
                            {}},
                           "basSetup.CreateRecNameTable"));
    tables.push_back(ruled(recordsTable(), "basSetup.CreateRecordsTable"));
    tables.push_back(ruled(relayTable(), "basSetup.CreateRelayTable"));
    tables.push_back(ruled(resultTable(), "basSetup.CreateResultTable"));
    tables.push_back(plain(splitsTable("SPLITS", false), "basSetup.CreateSplitsTable"));
    tables.push_back(ruled({"STDNAME",
                            {text("StdFile", 4), text("Descript", 25), text("AGEGROUPS", 1), yesByDefault("BETTERTHAN")},
                            {}},
                           "basSetup.CreateStdNameTable"));
    tables.push_back(ruled(teamTableDef(), "basSetup.CreateTeamTable"));
    tables.push_back(ruled({"TMREG", {text("TREG_NAME", 20), integer("TEAM_REG")}, {}}, "basSetup.CreateTMRegTable"));
    tables.push_back(ruled(customReportsTable(), "basSetup.CreateCustomRptsTable"));
    tables.push_back(plain({"REPORTORDER", {integer("EventNum"), integer("EVENT"), longField("DISTANCE")}, {}},
                           "basSetup.CreateReportOrderTable"));
    tables.push_back(ruled({"CUSTOMLAYOUT",
                            {autoNumber("ID"), text("Name", 20), boolean("Portrait"), text("Title", 50)},
                            {}},
                           "basSetup.CreateCustomAthleteLayoutTable"));
    tables.push_back(ruled({"CUSTOMLAYOUTVALUES",
                            {longField("LayoutID"), byteField("Line"), byteField("Sequence"), text("FieldName", 20),
                             byteField("FieldSize"), text("Abbr", 15), boolean("RJustified")},
                            {}},
                           "basSetup.CreateCustomLayoutValuesTable"));
    tables.push_back(ruled({"CUSTOMLAYOUTFIELDS",
                            {text("FieldName", 20), text("Description", 30), integer("Size"), text("Abbr", 15)},
                            {}},
                           "basSetup.CreateCustomLayoutFieldsTable"));
    return tables;
}

}  // namespace

const std::vector<TableSpec>& teamTables() {
    static const std::vector<TableSpec> tables = buildCatalogue();
    return tables;
}

const TableSpec& teamTable(std::string_view name) {
    const auto& tables = teamTables();
    auto it = std::find_if(tables.begin(), tables.end(), [&](const TableSpec& t) { return sameName(t.def.name, name); });
    if (it == tables.end()) throw std::out_of_range("Not a table of the Team database: " + std::string(name));
    return *it;
}

int storedTextSize(std::string_view table, std::string_view field) {
    const FieldDef* def = teamTable(table).def.field(field);
    return def && def->type == FieldType::Text ? def->size : 0;
}

}  // namespace sk::schema
