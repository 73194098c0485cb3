/*
 * Describes the 26 scratch tables of the report database as TableDef values, each paired with the
 * description used in messages. Each table has its own builder in the anonymous namespace.
 * buildTables lists them in creation order and passes each definition through withFieldRule, and
 * reportTables caches that list on first use. reportTable looks up one table by name. Many tables
 * repeat columns in numbered runs built by loops, whose bounds fix both the column names and their
 * count, so templates and the code that fills the tables depend on those bounds.
 */
#include "core/reports/report_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/schema/team_tables.h"

namespace sk::reports {
namespace {

using Fields = std::vector<FieldDef>;

// Appends after the fields already present, so the column order is the order the builders spell
// out.
void append(Fields& fields, std::initializer_list<FieldDef> more) { fields.insert(fields.end(), more); }

// "F(0)" ... : the numbered columns of the spreadsheet-like tables.
std::string numbered(std::string_view prefix, int n) { return std::string(prefix) + "(" + std::to_string(n) + ")"; }

// A table of the Team database copied as it stands (the report copies of meets, teams, coaches,
// codes and recruiting details).
TableDef teamCopy(std::string_view name) { return schema::teamTable(name).def; }

// The win/loss report prints the meet type's description and the meet kind's letters ("T&F") in
// the report copy of MEET, so those two columns are wider there.
TableDef meetCopy() {
    // teamCopy returns the TableDef by value, so the edits below change only the report copy, not
    // the Team schema.
    auto def = teamCopy("MEET");
    // A MEET table without MTYPE or MEET_KIND keeps its sizes unchanged; a missing column raises
    // no error here.
    for (auto& field : def.fields) {
        if (field.name == "MTYPE") field.size = kMeetTypeTextSize;
        if (field.name == "MEET_KIND") field.size = 3;
    }
    return def;
}

TableDef athInfoTable() {
    Fields f{text("TEAM", 5),       longField("TEAMID"),  text("GROUPCODES", 7), text("NAME", 43),
             text("SEX", 1),        date("BIRTH"),        integer("AGE"),        text("CLASS", 3),
             text("ID_NO", 17),     text("STATE", 3),     text("MAILTO", 40),    text("ADDR", 30),
             text("SECADDR", 30),   text("CITYSTZIP", 46), text("CNTRY", 20),    text("EMAIL", 50),
             text("MAILTO2", 40),   text("ADDR2", 30),    text("SECADDR2", 30),  text("CITYSTZIP2", 46),
             text("CNTRY2", 20),    text("EMAIL2", 50)};
    // Six 20-wide text columns in the listed order, placed between EMAIL2 and ATHLETE.
    for (auto name : {"DAYP1", "EVEP1", "FAXP1", "DAYP2", "EVEP2", "FAXP2"}) f.push_back(text(name, 20));
    append(f, {longField("ATHLETE"), boolean("INACTIVE"), date("RegDate"), text("PREF", 20), text("LSC", 3),
               text("TNAME", 30), text("MEDCONDITION", 120), text("MEDICATION", 120), text("DOCTORNAME", 30),
               text("DOCTORPHONE", 20), text("EMERCONTACT", 30), text("EMERPHONE", 20)});
    // The custom prompt pairs come in two runs: CUSPROMPT1/CUSVALUE1 to CUSPROMPT3/CUSVALUE3 here,
    // in upper case, and CusPrompt4/CusValue4 to CusPrompt8/CusValue8 further down, in mixed case,
    // all 20 wide and each prompt followed by its value.
    for (int i = 1; i <= 3; ++i)
        append(f, {text("CUSPROMPT" + std::to_string(i), 20), text("CUSVALUE" + std::to_string(i), 20)});
    append(f, {text("LAST", 20), text("FIRST", 20), text("INITIAL", 1), text("CITY", 20), text("ZIP", 10),
               longField("COMP_NO"), text("CellP1P2", 20), text("EveP1P2", 20), text("EMail1P2", 50),
               text("EMail2P2", 50)});
    for (auto name : {"PrimaryLast", "PrimaryFirst1", "PrimaryFirst2", "SecondaryLast", "SecondaryFirst1",
                      "SecondaryFirst2", "CellP2P2", "EveP2P2", "CellAthlete"})
        f.push_back(text(name, 20));
    append(f, {text("EMailAthlete", 50), text("Middle", 20), text("CellP1", 20), text("CellP2", 20),
               text("REG2", 17), text("REG1PROMPT", 9), text("REG2PROMPT", 9)});
    for (int i = 4; i <= 8; ++i)
        append(f, {text("CusPrompt" + std::to_string(i), 20), text("CusValue" + std::to_string(i), 20)});
    // The third member lists the indexes as a name and its columns; here a single index "ATHLETE"
    // covers the ATHLETE column.
    return {"RATHINFO", std::move(f), {{"ATHLETE", {"ATHLETE"}}}};
}

TableDef eventTable() {
    // REVENT has no index, shown by its empty third member.
    return {"REVENT",
            {longField("Meet"), text("MtEv", 8), single("Fee"), integer("Lo_Hi"), text("Cut", 12), longField("MtEvent"),
             text("Distance", 12), text("Event", 12), text("Sex", 1), text("I_R", 1), text("Division", 3),
             text("AGEGROUP", 15), text("EV_SPEC", 12)},
            {}};
}

// RPTRECS has no index; the NEW... columns sit beside the RECTEXT, RECDATE and RECTIME columns
// with the same widths.
TableDef recordsTable() {
    return {"RPTRECS",
            {longField("REC"), text("EVENT", 12), text("DISTANCE", 12), integer("LO_HI"), text("BRACKET", 15),
             text("SEX", 1), text("I_R", 1), text("RECTEXT", 39), text("RECDATE", 12), text("RECTIME", 12),
             text("NEWTEXT", 39), text("NEWDATE", 12), text("NEWTIME", 12), integer("INTEVENT"), longField("INTDIST"),
             text("AFFILIATION", 24), text("RELAYNAMES", 60), text("EV_SPEC", 8), text("NEWAFFILIATION", 24),
             text("NEWRELAYNAMES", 60), text("RECCONVT", 12), text("NEWCONVT", 12), text("AGEGROUP", 15),
             longField("ATHLETE"), text("RECNAME", 15)},
            {}};
}

TableDef multiRecordsTable() {
    Fields f{text("SEX", 1),     text("AGEGROUP", 15), integer("INTEVENT"), longField("INTDIST"),
             text("EV_SPEC", 12), text("I_R", 1),      text("IN_OUT", 1)};
    // RECTEXT1 to RECTEXT7 are each 108 wide; the "Records" index covers six of the leading
    // columns, and I_R is not among them.
    for (int i = 1; i <= 7; ++i) f.push_back(text("RECTEXT" + std::to_string(i), 108));
    return {"RPTMULTIRECS",
            std::move(f),
            {{"Records", {"SEX", "AGEGROUP", "INTEVENT", "INTDIST", "EV_SPEC", "IN_OUT"}}}};
}

TableDef standardsTable() {
    // RPTTSTD is indexed on STANDARD alone.
    return {"RPTTSTD",
            {text("STANDARD", 8), text("EVENT", 12), text("DISTANCE", 12), integer("LO_AGE"), integer("HI_AGE"),
             text("SEX", 1), text("I_R", 1), text("SCORE", 12), text("AGEGROUP", 15), text("ENGLISH", 1),
             integer("BRACKET"), text("EV_SPEC", 12)},
            {{"STANDARD", {"STANDARD"}}}};
}

// The columns the entry and eligibility lists start with.
Fields athleteListStart() {
    // These eight columns start both RELIGIBL and RENTRYSS, so a change here moves every later
    // column of both tables.
    return {integer("Age"),  text("LAST", 20), text("FIRST", 20),   text("INITIAL", 1),
            text("NAME", 43), text("SEX", 1),  boolean("INACTIVE"), text("ID_NO", 17)};
}

TableDef eligibilityTable() {
    Fields f = athleteListStart();
    // This loop builds 32 groups of three, F(0) to F(95); the first column of each group is 12
    // wide and the other two are 15 wide (group 2 gives F(6) at 12, then F(7) and F(8) at 15).
    // F(96) to F(100) are never made, so RELIGIBL has 123 columns.
    for (int group = 0; group < 32; ++group)
        for (int k = 0; k < 3; ++k) f.push_back(text(numbered("F", group * 3 + k), k == 0 ? 12 : 15));
    append(f, {integer("LO_HI"), text("CLASS", 3), text("AGEGROUP", 15)});
    for (int n = 101; n <= 116; ++n) f.push_back(text(numbered("F", n), 8));
    return {"RELIGIBL", std::move(f), {}};
}

TableDef entrySpreadsheetTable() {
    Fields f = athleteListStart();
    // Unlike RELIGIBL, LO_HI, CLASS and AGEGROUP come before the F columns here.
    append(f, {integer("LO_HI"), text("CLASS", 3), text("AGEGROUP", 15)});
    for (int group = 0; group < 24; ++group)
        for (int k = 0; k < 5; ++k) f.push_back(text(numbered("F", group * 5 + k), k == 0 ? 12 : 15));
    for (int n = 120; n <= 142; ++n) f.push_back(text(numbered("F", n), 15));
    return {"RENTRYSS", std::move(f), {}};
}

TableDef individualResultsTable() {
    // RMEETI and RTT4ONE both carry a SPLIT column with a "SPLIT" index, and AddSplitsToReport
    // selects the distinct SPLIT values of whichever table it is given.
    return {"RMEETI",
            {text("MEET", 45),     date("MEETSTART"),    text("EVENT", 12),      text("DISTANCE", 12),
             text("LAST", 20),     text("FIRST", 20),    text("INITIAL", 1),     text("ID_NO", 17),
             longField("TEAMID"),  text("TEAMCODE", 5),  text("TEAM", 30),       text("AGEGROUP", 15),
             text("SCORE", 12),    text("F_P", 1),       longField("SPLIT"),     text("EX", 1),
             integer("LO_HI"),     text("MTEV", 8),      text("SEX", 1),         integer("AGE"),
             date("BIRTH"),        text("GROUP", 3),     text("SUBGR", 3),       integer("PLACE"),
             single("POINTS"),     text("MISC", 4),      text("IMPROV", 12),     date("MEETEND"),
             boolean("INACTIVE"),  longField("MEETID"),  text("POTMEET", 45),    date("POTDATE"),
             text("I_R", 1),       longField("ATHLETES"), text("LETTER", 1),     longField("CONVT"),
             text("DIVISION", 3),  integer("INTEVENT"),  longField("ATHLETE"),   longField("INTDIST"),
             text("CLASS", 3),     text("MEETTYPE", 3),  text("TEAMTYPE", 3),    integer("SORTORDER"),
             text("NAME", 43),     single("IEFee"),      single("REFee"),        byteField("IE"),
             byteField("RE"),      text("CONVERTED", 12), text("EV_SPEC", 12),   text("IN_OUT", 1),
             text("EVENTSEX", 1),  integer("HEAT"),      single("LANE"),         longField("COMP_NO")},
            {{"SPLIT", {"SPLIT"}}}};
}

TableDef oneAthleteTable() {
    return {"RTT4ONE",
            {text("MEET", 45), date("MEETSTART"), text("EVENT", 12), text("DISTANCE", 12), text("SCORE", 12),
             text("F_P", 1), longField("SPLIT"), text("EX", 1), text("CONVERTED", 12), text("I_R", 1), date("BIRTH"),
             text("MISC", 4), integer("INTEVENT"), longField("INTDIST"), integer("Age"), longField("Convt"),
             text("EV_SPEC", 12), integer("PLACE"), single("POINTS")},
            {{"SPLIT", {"SPLIT"}}}};
}

TableDef relayResultsTable() {
    Fields f{text("MEET", 45),   date("MEETSTART"),  text("EVENT", 22), text("DISTANCE", 12), text("TEAMCODE", 5),
             text("TEAM", 30),   text("AGEGROUP", 15), text("SCORE", 12), text("F_P", 1),     longField("SPLIT"),
             text("EX", 1),      integer("LO_HI"),   text("MTEV", 8),   integer("AGE"),       text("LETTER", 1)};
    // The leg columns run leg by leg: ANAME1, AAGE1, ASEX1, ABIRTH1, AID_NO1, then ANAME2 and so
    // on to AID_NO8, 40 columns without parentheses. AAGE is text and ABIRTH a date, and these are
    // the names setRelayLegColumns writes.
    for (int leg = 1; leg <= 8; ++leg) {
        const auto n = std::to_string(leg);
        append(f, {text("ANAME" + n, 44), text("AAGE" + n, 3), text("ASEX" + n, 1), date("ABIRTH" + n),
                   text("AID_NO" + n, 17)});
    }
    append(f, {integer("PLACE"),    single("POINTS"),    text("MISC", 4),       text("IMPROV", 12),
               date("MEETEND"),     boolean("INACTIVE"), longField("MEETID"),   longField("CONVT"),
               text("SEX", 1),      longField("TEAMID"), text("POTMEET", 45),   date("POTDATE"),
               integer("INTEVENT"), longField("INTDIST"), text("CONVERTED", 12), text("EV_SPEC", 12),
               text("IN_OUT", 1),   text("LAST", 20),    text("FIRST", 20),     text("INITIAL", 1),
               text("ID_NO", 17),   date("BIRTH"),       text("I_R", 1),        text("GROUP", 3),
               text("SUBGR", 3),    text("CLASS", 3),    text("NAME", 43),      longField("ATHLETE"),
               text("EVENTSEX", 1), integer("HEAT"),     integer("LANE")});
    return {"RMEETR", std::move(f), {}};
}

TableDef individualImportTable() {
    // Dates, ages and birth dates are text columns here (MEETBEG 10, AGE 2, BIRTH 10), not date or
    // integer columns.
    return {"RPTISDIN",
            {text("REASON", 1), text("MEETNAME", 45), text("MEETBEG", 10), text("MEETEND", 10), text("LSC", 3),
             text("TEAMCODE", 5), text("TEAMNAME", 30), text("EVSEX", 1), text("DIST", 12), text("EVENT", 15),
             integer("LO_HI"), text("P_TIME", 12), text("P_CORS", 1), text("F_TIME", 12), text("F_CORS", 1),
             text("AGE", 2), text("SEX", 1), text("BIRTH", 10), text("LN", 20), text("FN", 20), text("MI", 1),
             text("ID_NO", 17), integer("IntEVENT"), integer("IntDIST")},
            {}};
}

TableDef relayImportTable() {
    Fields f{text("REASON", 1),   text("MEETNAME", 45), text("MEETBEG", 10), text("MEETEND", 10),
             text("LSC", 2),      text("TEAMCODE", 5),  text("TEAMNAME", 30), text("EVSEX", 1),
             text("DIST", 12),    text("EVENT", 15),    integer("LO_HI"),     text("P_TIME", 8),
             text("P_CORS", 1),   text("F_TIME", 8),    text("F_CORS", 1)};
    const std::pair<std::string_view, int> legColumns[] = {
        {"ANAME", 41}, {"AAGE", 2}, {"ASEX", 1}, {"ABIRTH", 10}, {"AID_NO", 17}};
    // Unlike RMEETR, the leg columns here are grouped by kind and numbered in parentheses:
    // ANAME(1) to ANAME(8), then AAGE(1) to AAGE(8), and so on. ANAME is 41 wide, and ABIRTH is
    // 10-character text, not a date.
    for (const auto& [prefix, size] : legColumns)
        for (int leg = 1; leg <= 8; ++leg) f.push_back(text(numbered(prefix, leg), size));
    append(f, {text("LETTER", 1), longField("RELAY"), integer("IntEVENT"), integer("IntDIST")});
    // The index is named "ZID" but covers the RELAY column.
    return {"RPTRSDIN", std::move(f), {{"ZID", {"RELAY"}}}};
}

TableDef splitsTable() {
    Fields f{longField("SPLITID")};
    // F(0) to F(32) are 8-character text; AddSplitsToReport uses the same kMaxReportSplits bound
    // when writing them.
    for (int n = 0; n < kMaxReportSplits; ++n) f.push_back(text(numbered("F", n), 8));
    // This is the only index in this file given two extra values after its column list.
    return {"RSPLITS", std::move(f), {{"SPLITID", {"SPLITID"}, true, true}}};
}

TableDef spreadsheetTable() {
    Fields f{integer("AGE"), text("LAST", 20), text("FIRST", 20), text("INITIAL", 1), text("SEX", 1),
             boolean("INACTIVE")};
    const std::pair<std::string_view, int> runs[] = {{"Dis", 12}, {"EV", 12}, {"F", 21}, {"Std", 4}};
    // These runs use plain digits, not parentheses: Dis0 to Dis21, EV0 to EV21, F0 to F21 and Std0
    // to Std21, 22 of each and 88 columns in all. The F run is 21 wide and Std is 4.
    for (const auto& [prefix, size] : runs)
        for (int k = 0; k < 22; ++k) f.push_back(text(std::string(prefix) + std::to_string(k), size));
    append(f, {integer("LO_HI"), text("CLASS", 3), text("NAME", 45), date("MEETSTART"), text("AGEGROUP", 15)});
    return {"RSPREAD", std::move(f), {}};
}

TableDef bestRelayTable() {
    // The index is named "ATHLETE" but covers the AthID column.
    return {"BESTRELAY",
            {text("Meet", 45), date("MeetStart"), text("Event", 20), text("Distance", 5), text("Score", 12),
             text("Letter", 1), longField("AthID"), integer("Age"), byteField("Seq"), longField("TeamID"),
             text("TeamCode", 5), integer("Lo_Hi"), text("Sex", 1), integer("intEvent")},
            {{"ATHLETE", {"AthID"}}}};
}

TableDef predictTable() {
    // The "CONVT" index covers MTEV and then CONVT.
    return {"RPREDICT",
            {integer("AGE"), longField("ATHLETE"), text("TEAM", 5), text("NAME", 43), text("SEX", 1),
             text("DIST", 12), text("EVENT", 15), text("MTEV", 8), integer("LO_HI"), integer("IntEVENT"),
             integer("IntDIST"), text("I_R", 1), text("SCORE", 12), text("SCORECONVT", 12), longField("CONVT"),
             single("POINTS"), longField("COUNTER")},
            {{"CONVT", {"MTEV", "CONVT"}}}};
}

TableDef registrationTypeTable() {
    Fields f{text("TEAM", 30), integer("PREVTOTAL"), integer("CURRTOTAL")};
    // Twelve pairs follow the three leading columns: CATEGORY1 (6 wide), TOTAL1, through
    // CATEGORY12, TOTAL12.
    for (int i = 1; i <= 12; ++i)
        append(f, {text("CATEGORY" + std::to_string(i), 6), integer("TOTAL" + std::to_string(i))});
    return {"REGTYPE", std::move(f), {}};
}

TableDef parametersTable() {
    // These fifteen columns are, in the same order, the names parameterNames() in
    // report_template.cpp lists.
    return {"RPTWINSK",
            {date("rev_date"), text("header1", 78), text("header2", 78), text("DateLine", 78), text("Title", 88),
             text("GirlSex", 6), text("BoySex", 6), text("OpenEvent", 6), text("SortBy", 10), text("Language", 8),
             integer("Total1"), integer("Total2"), text("TeamLine", 78), text("MeetLine", 78), text("MiscLine", 78)},
            {}};
}

TableDef customLayoutTable() {
    // A header and three lines of 135 characters, with no index.
    return {"RCUSTOM", {text("HEADER", 135), text("LINE1", 135), text("LINE2", 135), text("LINE3", 135)}, {}};
}

TableDef entryImportTable() {
    // AGE and BIRTH are text here, as in RPTISDIN, while MtEv is an integer beside the
    // one-character MtEvX.
    return {"RPTENTIMP",
            {text("REASON", 1), text("LSC", 3), text("TEAMCODE", 5), text("TEAMNAME", 30), integer("MtEv"),
             text("MtEvX", 1), text("CurrSEX", 1), text("CurrDIST", 12), text("CurrEVENT", 15), integer("CurrLO_HI"),
             text("CurrDIV", 3), text("ImpSEX", 1), text("ImpDIST", 12), text("ImpEVENT", 15), integer("ImpLO_HI"),
             text("ImpDIV", 3), text("AGE", 2), text("SEX", 1), text("BIRTH", 10), text("LN", 20), text("FN", 20),
             text("MI", 1), text("ID_NO", 17)},
            {}};
}

std::vector<ReportTable> buildTables() {
    // The order of this list is the creation order reportTables() promises. IMPRULES is the only
    // table defined inline, with index "REASON" on REASON. The descriptions are string literals,
    // so the string_view in each ReportTable stays valid for the whole run.
    std::vector<ReportTable> tables{
        {athInfoTable(), "Report Athlete Information"},
        {teamCopy("ATHRECR"), "Report Athlete Recruiting"},
        {eventTable(), "Report Event"},
        {recordsTable(), "Report Records"},
        {multiRecordsTable(), "Report Multiple Records"},
        {standardsTable(), "Report Standards"},
        {eligibilityTable(), "Report Eligibility"},
        {entrySpreadsheetTable(), "Report Entry SS"},
        {individualResultsTable(), "Report Individual Results"},
        {oneAthleteTable(), "One Athlete Results"},
        {relayResultsTable(), "Report Relay Results"},
        {meetCopy(), "Report Meets"},
        {teamCopy("COACHES"), "Report Coaches"},
        {teamCopy("TEAM"), "Report Team"},
        {individualImportTable(), "Report SDIF"},
        {relayImportTable(), "Report SDIF Relay"},
        {{"IMPRULES", {text("REASON", 1), text("DESC", 50)}, {{"REASON", {"REASON"}}}}, "Report IMPRULES"},
        {splitsTable(), "Report Splits"},
        {spreadsheetTable(), "Report Spread Sheet"},
        {bestRelayTable(), "Report Best Relay"},
        {predictTable(), "Report Predict"},
        {registrationTypeTable(), "Report Reg Type"},
        {parametersTable(), "Report Parameters"},
        {customLayoutTable(), "Report Custom Layout"},
        {entryImportTable(), "Report Entry Import"},
        {teamCopy("CODE"), "Report Code"},
    };
    // withFieldRule takes each definition and returns its replacement, so every table, the team
    // copies included, goes through it once before caching.
    for (auto& table : tables) table.def = withFieldRule(std::move(table.def));
    return tables;
}

}  // namespace

const std::vector<ReportTable>& reportTables() {
    // The list is built on the first call as a function-local static, whose initialisation C++
    // makes thread-safe. Later calls return the same vector, so the references reportTable hands
    // out stay valid.
    static const std::vector<ReportTable> tables = buildTables();
    return tables;
}

const ReportTable& reportTable(std::string_view name) {
    const auto& tables = reportTables();
    // This is a linear search by sameName over the list, and the first match wins.
    auto it = std::find_if(tables.begin(), tables.end(), [&](const ReportTable& t) { return sameName(t.def.name, name); });
    // An unknown name throws rather than returning an empty result, so callers such as
    // AddSplitsToReport must pass a real scratch table name.
    if (it == tables.end()) throw std::out_of_range("Not a report table: " + std::string(name));
    return *it;
}

}  // namespace sk::reports
