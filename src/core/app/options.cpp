#include "core/app/options.h"

#include <exception>
#include <functional>

#include "core/app/error_report.h"
#include "core/app/options_columns.h"
#include "core/app/ui.h"
#include "core/app/version.h"
#include "core/db/database.h"
#include "core/i18n/local_string.h"
#include "core/schema/layout_version.h"

namespace sk {
namespace {

// The row a new database starts with. Columns not named here take their column defaults. The row is
// written by this program, so its layout is the current one.
std::vector<std::pair<std::string_view, Value>> defaultRow() {
    const Value empty = std::string{}, no = std::int64_t{0}, yes = std::int64_t{1};
    return {
        {"State", empty},          {"Citizen", empty},          {"Line1", empty},
        {"Line2", empty},          {"REG1", empty},             {"REG2", empty},
        {"FavSex", std::int64_t{1}}, {"RptUCase", no},          {"Language", std::string("English")},
        {"ShowMI", yes},           {"ShowAges", yes},           {"ShowBirth", yes},
        {"ShowClass", yes},        {"ShowConversion", yes},     {"ShowFirstFirst", no},
        {"UseREG1", no},           {"UseREG2", no},             {"ShowBirthYear", no},
        {"ShowSprint", no},        {"ShowCompNumber", no},      {"FATUnder200", std::int64_t{24}},
        {"FATOver200", std::int64_t{14}}, {"FATOver400", no},   {"NoAge", std::int64_t{2}},
        {"BackupCheck", std::int64_t{7}}, {"UpdateCheck", std::int64_t{7}}, {"SysAgeUp", toIsoText(today())},
        {"MtAgeUp", no},           {"AgeupToCurrent", no},      {"UseState", no},
        {"DbVersion", std::string(kCurrentLayout)},
    };
}

void addDefaultRow(Database& db) {
    const auto present = db.fields("OPTIONS");
    std::string names, marks;
    std::vector<Value> values;
    for (auto& [name, value] : defaultRow()) {
        if (!hasColumn(present, name)) continue;
        names += (names.empty() ? "" : ", ") + quoteName(name);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    auto st = db.prepare("INSERT INTO OPTIONS (" + names + ") VALUES (" + marks + ")");
    for (std::size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i) + 1, values[i]);
    st.execute();
}

// Reads the columns `wanted` picks from the options row into the record; nothing when there is no
// row. Columns the table lacks leave their fields as they were.
void readRow(Database& db, Options& record, const std::function<bool(const OptionColumn&)>& wanted) {
    auto row = db.query("SELECT * FROM OPTIONS LIMIT 1");
    if (!row.step()) return;
    for (int i = 0; i < row.columnCount(); ++i) {
        const std::string name = row.columnName(i);
        for (const auto& column : optionColumns())
            if (sameName(column.name, name) && wanted(column)) readOptionValue(record, column, row, i);
    }
}

bool isFolder(const OptionColumn& column) {
    for (auto name : {"ImportDir", "ExportDir", "BackupDir", "ReportDir", "LastDir", "DefaultDir"})
        if (sameName(column.name, name)) return true;
    return false;
}

}  // namespace

std::string Options::dashLabel() const {
    return showSprint ? GetLocalString(7400, "Sprint") : GetLocalString(7401, "Dash");
}

Options defaultOptions() {
    Options record;
    record.cusPrompt = {GetLocalString(7402, "Custom Field 1"), GetLocalString(7403, "Custom Field 2"),
                        GetLocalString(7404, "Custom Field 3"), GetLocalString(7405, "Custom Field 4"),
                        GetLocalString(7406, "Custom Field 5"), GetLocalString(7407, "Custom Field 6"),
                        GetLocalString(7408, "Custom Field 7"), GetLocalString(7409, "Custom Field 8")};
    record.phonePrompt = {GetLocalString(7410, "Phone 1"), GetLocalString(7411, "Phone 2"),
                          GetLocalString(7412, "FAX")};
    return record;
}

Options& options() {
    static Options record = defaultOptions();
    return record;
}

bool GetOptions(Database& db) {
    return runProcedure("basUtil.GetOptions", [&] {
        if (db.scalarInt("SELECT count(*) FROM OPTIONS").value_or(0) == 0) addDefaultRow(db);
        Options& record = options();
        readRow(db, record, [](const OptionColumn&) { return true; });
        if (record.language.empty()) record.language = "English";
        if (record.version != kVersion) {
            if (db.hasField("OPTIONS", "Version")) db.exec("UPDATE OPTIONS SET Version = ?", kVersion);
            record.version = kVersion;
        }
        return true;
    });
}

bool LoadDirectories(Database& db) {
    return runProcedure("basUtil.LoadDirectories", [&] {
        readRow(db, options(), isFolder);
        return true;
    });
}

bool SaveLastDirectory(Database& db, const std::string& folder) {
    try {
        db.exec("UPDATE OPTIONS SET LastDir = ?", folder);
        options().lastDir = folder;
        return true;
    } catch (const std::exception& e) {
        showMessage(GetLocalString(7413, "Problem saving your last used export directory ") + e.what());
        return false;
    }
}

}  // namespace sk
