#include "core/schema/standard_list_table.h"

#include "core/app/error_report.h"
#include "core/domain/standard_tables.h"

namespace sk::schema {

std::vector<IndexDef> standardListIndexes() {
    const std::vector<std::string> lookup = {"Distance", "Event", "Ev_Spec", "Sex", "I_R", "ENGLISH"};
    auto with = [&](std::initializer_list<std::string> more) {
        auto fields = lookup;
        fields.insert(fields.end(), more);
        return fields;
    };
    return {{"Hi_Age", with({"Hi_Age", "Lo_Age"})}, {"Bracket", with({"Bracket"})}, {"Open", with({"Division"})}};
}

TableDef standardListTable(std::string name) {
    TableDef table{std::move(name),
                   {longField("Std"), integer("Lo_Age"), integer("Hi_age"), longField("Score"), longField("Distance"),
                    integer("Event"), text("Sex", 1), text("I_R", 1), text("EV_SPEC", 12), text("ENGLISH", 1),
                    integer("BRACKET"), text("DIVISION", 3)},
                   {{"ZID", {"Std"}, true, true}}};
    for (auto& index : standardListIndexes()) table.indexes.push_back(std::move(index));
    return withFieldRule(std::move(table));
}

void rebuildStandardListIndexes(Database& db, const std::string& table) {
    for (const auto& index : standardListIndexes()) {
        db.dropIndex(table, index.name);
        db.createIndex(table, index);
    }
}

bool RebuildStandardListIndexes(Database& db) {
    for (const auto& table : standardListTables(db))
        if (!runStep("basUtil.RebuildStandardIndexes", [&] { rebuildStandardListIndexes(db, table); })) return false;
    return true;
}

}  // namespace sk::schema
