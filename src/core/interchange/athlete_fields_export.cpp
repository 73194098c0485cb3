#include "core/interchange/athlete_fields_export.h"

#include <map>

#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/query_builder.h"
#include "core/db/statement.h"
#include "core/domain/age.h"
#include "core/i18n/local_string.h"
#include "core/interchange/export_file_names.h"
#include "core/reports/output_file.h"
#include "core/schema/team_tables.h"
#include "core/util/csv.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk {
namespace fs = std::filesystem;

namespace {

constexpr int kFileCount = 10;

bool isRegistrationField(std::string_view field) {
    return sameName(field, "REG3") || sameName(field, "CURR_YR") || sameName(field, "PREV_YR");
}

// The type of a stored field of ATHLETE or ATHINFO, Text when neither has it.
FieldType storedType(std::string_view field) {
    for (const char* table : {"ATHLETE", "ATHINFO"})
        if (const FieldDef* def = schema::teamTable(table).def.field(field)) return def->type;
    return FieldType::Text;
}

// Registration letters to the names of their types ("A" -> "USATF").
std::map<char, std::string> registrationNames(Database& db) {
    std::map<char, std::string> names;
    auto st = db.query("SELECT ATH_REG, AREG_NAME FROM ATHREG");
    while (st.step()) {
        const std::string letter = upperCased(trimmed(st.text(0)));
        const std::string name(trimmed(st.text(1)));
        if (letter.size() == 1 && !name.empty()) names[letter[0]] = name;
    }
    return names;
}

std::string registrationText(std::string_view codes, const std::map<char, std::string>& names) {
    std::string text;
    for (const char c : trimmed(codes)) {
        if (c == ' ') continue;
        const auto found = names.find(upperCased(std::string(1, c))[0]);
        if (!text.empty()) text += ' ';
        text += found == names.end() ? std::string(1, c) : found->second;
    }
    return text;
}

std::string fieldValue(const Statement& st, const std::string& field, const std::map<char, std::string>& names) {
    if (sameName(field, "TEAM")) return st.text(st.column("TCode"));
    if (sameName(field, "NAME")) {
        const std::string last(trimmed(st.text(st.column("Last"))));
        const std::string first(trimmed(st.text(st.column("First"))));
        return first.empty() ? last : last + ", " + first;
    }
    if (sameName(field, "AGE")) {
        const auto birth = st.date(st.column("Birth"));
        return birth ? std::to_string(GetAge(birth, today())) : std::string{};
    }
    const int column = st.column(field);
    if (isRegistrationField(field)) return registrationText(st.text(column), names);
    switch (storedType(field)) {
        case FieldType::Boolean: return st.isNull(column) ? std::string{} : st.boolean(column) ? "Y" : "N";
        case FieldType::Date: {
            const auto date = st.date(column);
            return date ? toIsoText(*date) : std::string{};
        }
        default: return st.text(column);
    }
}

}  // namespace

std::vector<AthleteFieldChoice> athleteFieldChoices(Database& db) {
    std::vector<AthleteFieldChoice> choices;
    auto st = db.query("SELECT FieldName, Description, Abbr FROM CUSTOMLAYOUTFIELDS ORDER BY Description");
    while (st.step()) choices.push_back({std::string(trimmed(st.text(0))), st.text(1), st.text(2)});
    return choices;
}

fs::path athleteFieldsFileName(const fs::path& folder) {
    const auto numbered = [&](int n) { return folder / ("SKAthleteFields-" + zeroPadded(n, 2) + ".csv"); };
    for (int n = 1; n <= kFileCount; ++n) {
        std::error_code ec;
        if (!fs::exists(numbered(n), ec)) return numbered(n);
    }
    showMessage(GetLocalString(14080, "You have 10 Field Export files.  This routine will continue to use ") +
                numbered(1).string() +
                GetLocalString(14081, " as the export file until you delete or move some of your export files."));
    return numbered(1);
}

std::optional<fs::path> ExportAthleteFields(Database& db, const std::vector<std::string>& fields,
                                            const ExportFilter& filter, const fs::path& folder) {
    if (fields.empty()) {
        showMessage(GetLocalString(14082, "No fields were selected for export."));
        return std::nullopt;
    }
    const auto choices = athleteFieldChoices(db);
    std::vector<std::string> header;
    for (const std::string& field : fields) {
        const auto found = std::find_if(choices.begin(), choices.end(),
                                        [&](const AthleteFieldChoice& c) { return sameName(c.fieldName, field); });
        if (found == choices.end()) {
            showMessage(GetLocalString(14083, "This field cannot be exported: ") + field);
            return std::nullopt;
        }
        header.push_back(trimmed(found->heading).empty() ? found->fieldName : found->heading);
    }
    if (!exportFolderReady(folder)) return std::nullopt;

    std::optional<fs::path> written;
    runProcedure("frmExportFields.ExportAthleteFields", [&] {
        QueryBuilder q("SELECT T.TCode AS TCode, I.*, A.* FROM ATHLETE A LEFT JOIN ATHINFO I ON I.Athlete = A.Athlete "
                       "LEFT JOIN TEAM T ON T.Team = A.Team WHERE A.Athlete <> 0");
        if (!filter.sex.empty()) q.add(" AND A.Sex = ?", {filter.sex});
        if (filter.activeOnly) q.add(" AND NOT COALESCE(A.Inactive, 0)");
        q.add(" ORDER BY A.Last, A.First, A.Athlete");
        const auto names = registrationNames(db);
        std::string text = csvLine(header);
        auto st = q.prepare(db);
        while (st.step()) {
            std::vector<std::string> row;
            for (const std::string& field : fields) row.push_back(fieldValue(st, field, names));
            text += csvLine(row);
        }
        const fs::path file = athleteFieldsFileName(folder);
        if (const auto failure = reports::writeTextFile(text, file)) {
            showMessage(*failure);
            return false;
        }
        written = file;
        return true;
    });
    return written;
}

}  // namespace sk
