#include "core/reports/compose_report.h"

#include <fstream>
#include <sstream>

#include "core/db/date.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_layout.h"
#include "core/reports/report_template.h"

namespace sk::reports {

namespace {

constexpr std::string_view kParameterTable = "RPTWINSK";

std::optional<std::string> readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ReportData readData(Database& db, const std::string& table) {
    ReportData data;
    data.columns = db.fields(table);
    auto rows = db.query("SELECT * FROM " + quoteName(table) + " ORDER BY rowid");
    const int count = rows.columnCount();
    while (rows.step()) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c) row.push_back(rows.value(c));
        data.rows.push_back(std::move(row));
    }
    const auto& names = parameterNames();
    data.parameters.assign(names.size(), Null{});
    if (db.tableExists(kParameterTable)) {
        auto parameters = db.query("SELECT * FROM " + quoteName(kParameterTable) + " LIMIT 1");
        if (parameters.step())
            for (int c = 0; c < parameters.columnCount(); ++c) {
                const std::string column = parameters.columnName(c);
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (names[i].size() == column.size() &&
                        std::equal(column.begin(), column.end(), names[i].begin(),
                                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                               std::tolower(static_cast<unsigned char>(b)); }))
                        data.parameters[i] = parameters.value(c);
            }
    }
    return data;
}

// Sets the requested formulas into the groups and the record sort; false when one is not there.
bool applyRequest(ReportTemplate& tpl, const ReportRequest& request) {
    bool applied = true;
    const std::string* groups[] = {&request.group1, &request.group2};
    for (std::size_t level = 0; level < 2; ++level) {
        if (groups[level]->empty()) continue;
        const int formula = tpl.formulaIndex(*groups[level]);
        if (formula < 0 || level >= tpl.groups.size())
            applied = false;
        else
            tpl.groups[level].formula = formula;
    }
    if (!request.recordSort.empty()) {
        const int formula = tpl.formulaIndex(request.recordSort);
        if (formula < 0)
            applied = false;
        else
            tpl.sort = {SortSpec{tpl.formulas[static_cast<std::size_t>(formula)], false}};
    }
    return applied;
}

}  // namespace

ComposedReport composeReport(Database& reportDb, const ReportRequest& request, const TextMetrics& metrics) {
    ComposedReport result;
    const auto file = findTemplate(request.templateName);
    if (!file) {
        result.error = GetLocalString(12306, "Report File: ") + shippedTemplatePath(request.templateName).string() +
                       GetLocalString(12307, " not found.");
        return result;
    }
    try {
        const auto text = readText(*file);
        if (!text) throw TemplateError(GetLocalString(12308, "The report template cannot be read: ") + file->string());
        const std::string table = templateTable(*text, *file);
        if (!reportDb.tableExists(table))
            throw TemplateError(GetLocalString(12309, "The report database has no table ") + table + " (" + file->string() + ")");
        ReportData data = readData(reportDb, table);
        ReportTemplate tpl = parseTemplate(*text, *file, data.columns);
        result.sortApplied = applyRequest(tpl, request);
        result.document = layoutReport(tpl, data, request.paper, metrics, toIsoText(today()));
    } catch (const TemplateError& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace sk::reports
