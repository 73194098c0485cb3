#include "core/app/options_columns.h"

#include <algorithm>
#include <stdexcept>

#include "core/db/database.h"
#include "core/util/trim.h"

namespace sk {
namespace {

template <auto List, std::size_t Index>
std::string& listText(Options& record) {
    return (record.*List)[Index];
}

constexpr auto System = OptionWriter::SystemPreferences;
constexpr auto Report = OptionWriter::ReportPreferences;
constexpr auto Folders = OptionWriter::DirectoryPreferences;
constexpr auto Registration = OptionWriter::RegistrationPreferences;
constexpr auto Elsewhere = OptionWriter::Elsewhere;

std::vector<OptionColumn> buildColumns() {
    return {
        {"State", &Options::state, System},
        {"Citizen", &Options::citizen, System},
        {"Line1", &Options::line1, Report},
        {"Line2", &Options::line2, Report},
        {"FavSex", &Options::favSex, Registration},
        {"RptUCase", &Options::rptUcase, Report},
        {"Language", &Options::language, System},
        {"ShowMI", &Options::showMI, Report},
        {"ShowAges", &Options::showAges, Report},
        {"ShowBirth", &Options::showBirth, Report},
        {"ShowClass", &Options::showClass, Report},
        {"ShowFirstFirst", &Options::showFirstFirst, System},
        {"ShowBirthYear", &Options::showBirthYear, System},
        {"ShowConversion", &Options::showConversion, System},
        {"ShowCompNumber", &Options::showCompNumber, System},
        {"FATUnder200", &Options::fatUnder200, System},
        {"FATOver200", &Options::fatOver200, System},
        {"FATOver400", &Options::fatOver400, System},
        {"UseREG1", &Options::useReg1, Registration},
        {"UseREG2", &Options::useReg2, Registration},
        {"REG1", &Options::reg1, Registration},
        {"REG2", &Options::reg2, Registration},
        {"NoAge", &Options::noAge, Report},
        {"BackupCheck", &Options::backupCheck, System},
        {"UpdateCheck", &Options::updateCheck, System},
        {"ShowSprint", &Options::showSprint, Report},
        {"AgeupToCurrent", &Options::ageupToCurrent, System},
        {"SysAgeUp", &Options::sysAgeUp, System},
        {"MtAgeUp", &Options::mtAgeup, System},
        {"MtDate", &Options::mtDate, System},
        {"UseState", &Options::useState, Elsewhere},
        {"rptLastFirst", &Options::rptLastFirst, Report},
        {"rptShowMI", &Options::rptShowMI, Report},
        {"rptFILast", &Options::rptFILast, Report},
        {"rptFirstLI", &Options::rptFirstLI, Report},
        {"rptShowPref", &Options::rptShowPref, Report},
        {"Favorite", &Options::favorite, System},
        {"LabelOption", &Options::labelOption, System},
        {"LabelType", &Options::labelType, Report},
        {"ToScreen", &Options::toScreen, Report},
        {"NumCopies", &Options::numCopies, Report},
        {"CusPrompt1", listText<&Options::cusPrompt, 0>, System, true},
        {"CusPrompt2", listText<&Options::cusPrompt, 1>, System, true},
        {"CusPrompt3", listText<&Options::cusPrompt, 2>, System, true},
        {"CusPrompt4", listText<&Options::cusPrompt, 3>, System, true},
        {"CusPrompt5", listText<&Options::cusPrompt, 4>, System, true},
        {"CusPrompt6", listText<&Options::cusPrompt, 5>, System, true},
        {"CusPrompt7", listText<&Options::cusPrompt, 6>, System, true},
        {"CusPrompt8", listText<&Options::cusPrompt, 7>, System, true},
        {"PhonePrompt1", listText<&Options::phonePrompt, 0>, Registration, true},
        {"PhonePrompt2", listText<&Options::phonePrompt, 1>, Registration, true},
        {"PhonePrompt3", listText<&Options::phonePrompt, 2>, Registration, true},
        {"AgeGrouping", &Options::ageGrouping, System},
        {"DashDistance", &Options::dashDistance, System},
        {"Version", &Options::version, Elsewhere},
        {"ShowAverageKilo", &Options::showAverageKilo, System},
        {"AutoScore", &Options::autoScore, System},
        {"STAN1", listText<&Options::stan, 0>, Elsewhere},
        {"STAN2", listText<&Options::stan, 1>, Elsewhere},
        {"STAN3", listText<&Options::stan, 2>, Elsewhere},
        {"STAN4", listText<&Options::stan, 3>, Elsewhere},
        {"STAN5", listText<&Options::stan, 4>, Elsewhere},
        {"DefCity", &Options::defCity, System},
        {"DefZIP", &Options::defZip, System},
        {"ImportDir", &Options::importDir, Folders},
        {"ExportDir", &Options::exportDir, Folders},
        {"BackupDir", &Options::backupDir, Folders},
        {"ReportDir", &Options::reportDir, Folders},
        {"LastDir", &Options::lastDir, Elsewhere},
        {"DefaultDir", &Options::defaultDir, Folders},
    };
}

}  // namespace

const std::vector<OptionColumn>& optionColumns() {
    static const std::vector<OptionColumn> columns = buildColumns();
    return columns;
}

const OptionColumn& optionColumn(std::string_view name) {
    for (const auto& column : optionColumns())
        if (sameName(column.name, name)) return column;
    throw std::out_of_range("Not a column of OPTIONS: " + std::string(name));
}

std::string& optionText(Options& record, const OptionColumn& column) {
    if (const auto* list = std::get_if<OptionListText>(&column.field)) return (*list)(record);
    return record.*std::get<std::string Options::*>(column.field);
}

Value optionValue(Options& r, const OptionColumn& column) {
    return std::visit(
        [&](auto field) -> Value {
            using Field = decltype(field);
            if constexpr (std::is_same_v<Field, OptionListText>) return field(r);
            else if constexpr (std::is_same_v<Field, bool Options::*>) return std::int64_t{r.*field ? 1 : 0};
            else if constexpr (std::is_same_v<Field, int Options::*>) return std::int64_t{r.*field};
            else if constexpr (std::is_same_v<Field, std::optional<Date> Options::*>)
                return r.*field ? Value{toIsoText(*(r.*field))} : Value{Null{}};
            else return r.*field;
        },
        column.field);
}

void readOptionValue(Options& record, const OptionColumn& column, const Statement& row, int index) {
    std::visit(
        [&](auto field) {
            using Field = decltype(field);
            if constexpr (std::is_same_v<Field, OptionListText> || std::is_same_v<Field, std::string Options::*>) {
                std::string value = row.text(index);
                if (column.keepWhenBlank && trimmed(value).empty()) return;
                if constexpr (std::is_same_v<Field, OptionListText>) field(record) = std::move(value);
                else record.*field = std::move(value);
            } else if constexpr (std::is_same_v<Field, bool Options::*>) {
                record.*field = row.boolean(index);
            } else if constexpr (std::is_same_v<Field, int Options::*>) {
                record.*field = row.integer(index);
            } else {
                record.*field = row.date(index);
            }
        },
        column.field);
}

bool hasColumn(const std::vector<std::string>& columns, std::string_view name) {
    return std::any_of(columns.begin(), columns.end(), [&](const std::string& c) { return sameName(c, name); });
}

void writeOptionColumns(Database& db, Options record, OptionWriter writer) {
    const auto present = db.fields("OPTIONS");
    std::string assignments;
    std::vector<Value> values;
    for (const auto& column : optionColumns()) {
        if (column.writer != writer || !hasColumn(present, column.name)) continue;
        assignments += (assignments.empty() ? "" : ", ") + quoteName(column.name) + " = ?";
        values.push_back(optionValue(record, column));
    }
    if (assignments.empty()) return;
    auto st = db.prepare("UPDATE OPTIONS SET " + assignments);
    for (std::size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i) + 1, values[i]);
    st.execute();
}

}  // namespace sk
