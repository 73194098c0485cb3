#include "core/schema/structure_update.h"

#include <stdexcept>
#include <vector>

#include "core/app/error_report.h"
#include "core/app/open_database.h"
#include "core/app/ui.h"
#include "core/db/table_rebuild.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"
#include "core/schema/add_field.h"
#include "core/schema/coach_names.h"
#include "core/schema/goal_meets.h"
#include "core/schema/layout_field_rows.h"
#include "core/schema/layout_version.h"
#include "core/schema/standard_list_table.h"
#include "core/schema/team_tables.h"

namespace sk {
namespace {

constexpr std::string_view kProcedure = "basUtil.UpdateStructure";

// The definition the current layout gives the field; a field it does not list keeps the one given
// (texts may be empty, like every text of the Team database).
FieldDef currentDefinition(std::string_view table, FieldDef field) {
    try {
        if (const FieldDef* current = schema::teamTable(table).def.field(field.name)) return *current;
    } catch (const std::out_of_range&) {
    }
    if (field.type == FieldType::Text) field.allowZeroLength = true;
    return field;
}

void addNumbered(std::vector<FieldAddition>& fields, std::string_view table, const std::string& prefix, int first,
                 int last, FieldDef (*make)(std::string)) {
    for (int i = first; i <= last; ++i) fields.push_back({table, make(prefix + std::to_string(i))});
}

FieldDef text4(std::string name) { return text(std::move(name), 4); }
FieldDef text20(std::string name) { return text(std::move(name), 20); }

std::vector<FieldAddition> buildEarlierAdditions() {
    std::vector<FieldAddition> fields = {
        {"OPTIONS", text("DefaultDir", 120)},
        {"OPTIONS", text("LastDir", 120)},
        {"OPTIONS", boolean("rptLastFirst")},
        {"OPTIONS", boolean("rptShowMI")},
        {"OPTIONS", boolean("rptFILast")},
        {"OPTIONS", boolean("rptFirstLI")},
        {"OPTIONS", boolean("rptShowPref")},
        {"OPTIONS", boolean("UseProvince")},
        {"OPTIONS", byteField("UseState")},
        {"MEET", integer("MEET_PLACE_MEN")},
        {"MEET", integer("MEET_PLACE_WOMEN")},
        {"TEAM", text("Region", 3)},
        {"TEAM", text("Contact", 30)},
        {"OPTIONS", boolean("IncludeSignature")},
        {"OPTIONS", text("Signature1", 78)},
        {"OPTIONS", text("Signature2", 78)},
        {"OPTIONS", text("Organization", 78)},
    };
    addNumbered(fields, "OPTIONS", "STAN", 1, 5, text4);
    addNumbered(fields, "OPTIONS", "Place", 1, 10, integer);
    fields.insert(fields.end(), {
                                    {"OPTIONS", boolean("PointsByPlace")},
                                    {"RESULT", longField("MultiResultID")},
                                    {"RECNAME", text("OUTDOOR", 1)},
                                    {"RECNAME", text("Flag", 1)},
                                    {"COACHES", text("Cert4", 15)},
                                    {"COACHES", text("cLastName", 20)},
                                    {"COACHES", text("cFirstName", 20)},
                                    {"COACHES", text("cCell", 20)},
                                    {"COACHES", boolean("PrimaryMale")},
                                    {"COACHES", boolean("PrimaryFemale")},
                                    {"COACHES", boolean("MaleOnly")},
                                    {"COACHES", boolean("FemaleOnly")},
                                    // The name split below marks head coaches.
                                    {"COACHES", boolean("Head")},
                                });
    return fields;
}

std::vector<FieldAddition> buildLaterAdditions() {
    std::vector<FieldAddition> fields = {
        {"ATHLETE", date("DateClubJoined")},
        {"ATHLETE", date("DateGroupJoined")},
        {"MEET", date("DeadLine")},
        {"MEET", date("ExportEntriesDate")},
    };
    addNumbered(fields, "ATHINFO", "CusValue", 4, 8, text20);
    fields.push_back({"OPTIONS", byteField("UseState")});
    addNumbered(fields, "OPTIONS", "CusPrompt", 4, 8, text20);
    fields.push_back({"OPTIONS", boolean("ShowAverageKilo")});
    // Points computed from marks, and the option that computes them as results are stored.
    fields.push_back({"RESULT", boolean("PtsCalc")});
    fields.push_back({"OPTIONS", boolean("AutoScore")});
    return fields;
}

bool writeCurrentVersion(Database& db) {
    return runStep(kProcedure, [&] {
        if (ReadLayoutVersion(db) != kCurrentLayout) db.exec("UPDATE OPTIONS SET DbVersion = ?", kCurrentLayout);
    });
}

// Coaches added before the export flag existed are all exported.
bool addCoachExportFlag(Database& db) {
    return runStep(kProcedure, [&] {
        if (HasField(db, "COACHES", "Export")) return;
        if (AddField(db, "COACHES", currentDefinition("COACHES", boolean("Export"))))
            db.exec("UPDATE COACHES SET Export = 1");
    });
}

// Result points are hundredths of a point: a combined event's sub-event scores up to some 1,400
// points, which a 16-bit field cannot hold.
void widenResultPoints(Database& db) { widenIntegerField(db, "RESULT", "POINTS", FieldType::Integer, FieldType::Long); }

void widenEmailFields(Database& db) {
    bool widened = true;
    for (auto field : {"EMail", "EMail2", "EMailAthlete", "EMail1P2", "EMail2P2"})
        widened = ResizeField(db, "ATHINFO", field, 50) && widened;
    if (!widened) showMessage(GetLocalString(7442, "Error adjusting size of Email field."));
}

constexpr schema::LayoutField kRegistrationLayoutFields[] = {
    {"RegDate", "Reg Date", 10, "Reg Date"},
    {"Reg3", "Reg Types", 12, "Reg Types"},
};

constexpr schema::LayoutField kCustomValueLayoutFields[] = {
    {"CUSVALUE4", "Custom Field 4", 20, "Custom4"}, {"CUSVALUE5", "Custom Field 5", 20, "Custom5"},
    {"CUSVALUE6", "Custom Field 6", 20, "Custom6"}, {"CUSVALUE7", "Custom Field 7", 20, "Custom7"},
    {"CUSVALUE8", "Custom Field 8", 20, "Custom8"},
};

}  // namespace

std::span<const FieldAddition> earlierFieldAdditions() {
    static const std::vector<FieldAddition> fields = buildEarlierAdditions();
    return fields;
}

std::span<const FieldAddition> laterFieldAdditions() {
    static const std::vector<FieldAddition> fields = buildLaterAdditions();
    return fields;
}

void addFields(Database& db, std::span<const FieldAddition> fields) {
    for (const auto& [table, field] : fields)
        if (!HasField(db, table, field.name)) AddField(db, table, currentDefinition(table, field));
}

bool RunStructureUpdate(Database& db) {
    return runProcedure(kProcedure, [&] {
        Transaction transaction(db);
        const auto step = [&](const std::function<void()>& body) { return runStep(kProcedure, body); };
        const bool completed =
            writeCurrentVersion(db) && schema::RebuildStandardListIndexes(db) &&
            step([&] { addFields(db, earlierFieldAdditions()); }) && addCoachExportFlag(db) &&
            step([&] { widenEmailFields(db); }) && step([&] { schema::SplitCoachNames(db); }) &&
            step([&] { schema::UpdateGoalMeets(db); }) &&
            step([&] { schema::addMissingLayoutFields(db, kRegistrationLayoutFields); }) &&
            step([&] { addFields(db, laterFieldAdditions()); }) && step([&] { widenResultPoints(db); }) &&
            step([&] { schema::addMissingLayoutFields(db, kCustomValueLayoutFields); });
        if (!completed) return false;
        transaction.commit();
        return true;
    });
}

}  // namespace sk
