#include "core/schema/default_rows.h"

#include <charconv>
#include <string>

#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/schema/reference_files.h"

namespace sk::schema {
namespace {

struct CodeRow {
    std::string abbr;
    std::string description;
    int type;
};

Statement insertInto(Database& db, std::string_view table, std::initializer_list<std::string_view> fields) {
    std::string names, marks;
    for (auto field : fields) {
        names += (names.empty() ? "" : ", ") + quoteName(field);
        marks += marks.empty() ? "?" : ", ?";
    }
    return db.prepare("INSERT INTO " + quoteName(table) + " (" + names + ") VALUES (" + marks + ")");
}

template <typename... Args>
void insertRow(Statement& insert, const Args&... values) {
    insert.reset();
    insert.bindAll(values...);
    insert.execute();
}

void insertCodes(Database& db, const std::vector<CodeRow>& codes) {
    auto insert = insertInto(db, "CODE", {"Abbr", "Desc", "Type"});
    for (const auto& code : codes) insertRow(insert, code.abbr, code.description, code.type);
}

// One line of Codes.txt: abbreviation, description and a type from 0 to 5.
std::optional<CodeRow> parseCodeLine(const std::vector<std::string>& fields) {
    if (fields.size() < 3 || fields[0].empty()) return std::nullopt;
    int type = -1;
    const auto& t = fields[2];
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), type);
    if (ec != std::errc{} || end != t.data() + t.size() || type < 0 || type > 5) return std::nullopt;
    return CodeRow{fields[0], fields[1], type};
}

// The athlete fields a custom layout may show, with the width of their column.
constexpr LayoutField kLayoutFields[] = {
    {"TEAM", "Athlete Team", 5, "Team"},
    {"LAST", "Athlete Last Name", 20, "Last"},
    {"FIRST", "Athlete First Name", 20, "First"},
    {"INITIAL", "Athlete Middle Initial", 1, "MI"},
    {"PREF", "Athlete Preferred Name", 20, "Pref"},
    {"SEX", "Athlete Sex", 1, "Sex"},
    {"BIRTH", "Athlete Birth Date", 10, "Birth"},
    {"AGE", "Athlete Age", 3, "Age"},
    {"ID_NO", "Athlete ID #1", 15, "ID #1"},
    {"REG2", "Athlete ID #2", 15, "ID #2"},
    {"INACTIVE", "Athlete Inactive", 1, "Inactive"},
    {"GROUP", "Athlete Group", 3, "Group"},
    {"SUBGR", "Athlete Sub Group", 3, "Sub Group"},
    {"CLASS", "Athlete School Year", 3, "Year"},
    {"ADDR", "Primary Address", 30, "Pri Address"},
    {"ZIP", "Primary ZIP", 10, "Pri ZIP"},
    {"CNTRY", "Primary Country", 15, "Pri Country"},
    {"DAYP1", "Primary Home Phone", 20, "Pri Home Phone"},
    {"EVEP1", "Primary Work Phone", 20, "Pri Work Phone"},
    {"FAXP1", "Primary Fax", 20, "Pri Fax"},
    {"DAYP2", "Secondary Home Phone", 20, "Sec Home Phone"},
    {"EVEP2", "Secondary Work Phone", 20, "Sec Work Phone"},
    {"FAXP2", "Secondary Fax", 20, "Sec Fax"},
    {"MAILTO", "Primary Mail To", 40, "Pri Mail To"},
    {"MEDCONDITION", "Medical Condition", 120, "Med Cond"},
    {"MEDICATION", "Medication", 120, "Medication"},
    {"DOCTORNAME", "Doctor Name", 30, "Doctor"},
    {"DOCTORPHONE", "Doctor Phone", 20, "Doctor Phone"},
    {"EMERCONTACT", "Emergency Contact", 30, "Emer Contact"},
    {"EMERPHONE", "Emergency Phone", 20, "Emer Phone"},
    {"MAILTO2", "Secondary Mail To", 40, "Sec Mail To"},
    {"ADDR2", "Secondary Address", 30, "Sec Address"},
    {"ZIP2", "Secondary ZIP", 10, "Sec ZIP"},
    {"CNTRY2", "Secondary Country", 20, "Sec Country"},
    {"EMAIL2", "Secondary E-Mail", 50, "Sec E-Mail"},
    {"CUSVALUE1", "Custom Field 1", 20, "Custom1"},
    {"CUSVALUE2", "Custom Field 2", 20, "Custom2"},
    {"CUSVALUE3", "Custom Field 3", 20, "Custom3"},
    {"STATE", "Primary State", 3, "Pri State"},
    {"EMAIL", "Primary E-Mail", 50, "Pri E-Mail"},
    {"SECADDR", "Primary Address Line 2", 30, "Pri Address 2"},
    {"SECADDR2", "Secondary Address Line 2", 30, "Sec Address 2"},
    {"STATE2", "Secondary State", 3, "Sec State"},
    {"PRIMARYLAST", "Primary Last Name", 20, "Pri Last"},
    {"PRIMARYFIRST1", "Primary First Name 1", 20, "Pri First 1"},
    {"PRIMARYFIRST2", "Primary First Name 2", 20, "Pri First 2"},
    {"SECONDARYLAST", "Secondary Last Name", 20, "Sec Last"},
    {"SECONDARYFIRST1", "Secondary First Name 1", 20, "Sec First 1"},
    {"SECONDARYFIRST2", "Secondary First Name 2", 20, "Sec First 2"},
    {"CITY", "Primary City", 30, "Pri City"},
    {"CITY2", "Secondary City", 30, "Sec City"},
    {"CELLP1", "Primary Cell Phone", 20, "Pri Cell Phone"},
    {"CELLP2", "Secondary Cell Phone", 20, "Sec Cell Phone"},
    {"NAME", "Athlete Name", 43, "Name"},
    {"CELLP1P2", "Primary Cell Phone 2", 20, "Pri Cell 2"},
    {"CELLP2P2", "Secondary Cell Phone 2", 20, "Sec Cell 2"},
    {"EVEP1P2", "Primary Work Phone 2", 20, "Pri Work 2"},
    {"EVEP2P2", "Secondary Work Phone 2", 20, "Sec Work 2"},
    {"EMAIL1P2", "Primary E-Mail 2", 50, "Pri E-Mail 2"},
    {"EMAIL2P2", "Secondary E-Mail 2", 50, "Sec E-Mail 2"},
    {"MIDDLE", "Athlete Middle Name", 20, "Middle"},
    {"CELLATHLETE", "Athlete Cell Phone", 20, "Ath Cell Phone"},
    {"EMAILATHLETE", "Athlete E-Mail", 50, "Ath E-Mail"},
    {"COMP_NO", "Athlete Comp #", 6, "Comp #"},
};

}  // namespace

void addAgeGroupRows(Database& db) {
    auto insert = insertInto(db, "AGEGROUPS", {"Low_Age", "High_Age", "Yes_Use"});
    constexpr int kRanges[][2] = {{0, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}, {0, 99}};
    for (const auto& [low, high] : kRanges) insertRow(insert, low, high, true);
}

void addBracketRows(Database& db) {
    struct Bracket {
        int bracket;
        const char* name;
        const char* abbreviation;
        int lowAge, highAge;
        const char* lowYearOrDate;
        const char* highYearOrDate;
    };
    constexpr Bracket kBrackets[] = {
        {1, "Sub-Bantam", "SB", 0, 8, "D", "Y"}, {2, "Bantam", "BN", 9, 10, "Y", "Y"},
        {3, "Midget", "MI", 11, 12, "Y", "Y"},   {4, "Youth", "YH", 13, 14, "Y", "Y"},
        {5, "Interim", "IN", 15, 16, "Y", "Y"},  {6, "Young", "YG", 17, 18, "Y", "L"},
        {7, "Masters", "MAS", 19, 99, "D", "D"},
    };
    auto insert = insertInto(db, "BRACKET",
                             {"BRACKET", "BRACK_NAME", "ABBR", "LOW_AGE", "HIGH_AGE", "LOW_YRDAT", "HIGH_YRDAT"});
    for (const auto& b : kBrackets)
        insertRow(insert, b.bracket, b.name, b.abbreviation, b.lowAge, b.highAge, b.lowYearOrDate, b.highYearOrDate);
}

void addDefaultCodes(Database& db) {
    insertCodes(db, {
                        {"G", GetLocalString(7200, "Gold"), 0},
                        {"B", GetLocalString(7201, "Blue"), 0},
                        {"S", GetLocalString(7202, "Senior"), 1},
                        {"AG", GetLocalString(7203, "Age Group"), 1},
                        {"FR", GetLocalString(7204, "Freshman"), 2},
                        {"SO", GetLocalString(7205, "Sophomore"), 2},
                        {"JR", GetLocalString(7206, "Junior"), 2},
                        {"SR", GetLocalString(7202, "Senior"), 2},
                        {"HS", GetLocalString(7207, "High School"), 3},
                        {"SR", GetLocalString(7202, "Senior"), 3},
                        {"AG", GetLocalString(7203, "Age Group"), 3},
                        {"JV", GetLocalString(7208, "Junior Varsity"), 4},
                        {"V", GetLocalString(7209, "Varsity"), 4},
                    });
}

void addCodesFromFile(Database& db) {
    const auto lines = readCsvFile(referenceFile(kCodesFile));
    if (!lines) {
        showMessage(GetLocalString(7210, "Required Codes.txt file not found."));
        insertCodes(db, {{"HS", GetLocalString(7207, "High School"), 0}, {"HS", GetLocalString(7207, "High School"), 3}});
        return;
    }
    // The file may have been edited by hand: a line the table refuses (a repeated code, a text too
    // long) is left out rather than failing the whole table.
    auto insert = insertInto(db, "CODE", {"Abbr", "Desc", "Type"});
    for (const auto& fields : *lines) {
        const auto code = parseCodeLine(fields);
        if (!code) continue;
        try {
            insertRow(insert, code->abbr, code->description, code->type);
        } catch (const DbError& e) {
            if (e.kind() != DbErrorKind::Duplicate && e.kind() != DbErrorKind::TooLong) throw;
        }
    }
}

void addAthleteRegistrationRows(Database& db) {
    auto insert = insertInto(db, "ATHREG", {"ATH_REG"});
    for (char letter = 'A'; letter <= 'L'; ++letter) insertRow(insert, std::string(1, letter));
}

void addTeamRegistrationRows(Database& db) {
    auto insert = insertInto(db, "TMREG", {"TEAM_REG"});
    for (int number = 1; number <= 12; ++number) insertRow(insert, number);
}

const LayoutField* customLayoutField(std::string_view name) {
    for (const auto& f : kLayoutFields)
        if (sameName(f.name, name)) return &f;
    return nullptr;
}

void addCustomLayoutFieldRows(Database& db) {
    auto insert = insertInto(db, "CUSTOMLAYOUTFIELDS", {"FieldName", "Description", "Size", "Abbr"});
    for (const auto& f : kLayoutFields) insertRow(insert, f.name, f.description, f.size, f.abbreviation);
}

}  // namespace sk::schema
