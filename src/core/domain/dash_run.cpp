#include "core/domain/dash_run.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/event_codes.h"
#include "core/domain/standard_tables.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

struct FlatRaceTable {
    std::string name;
    const char* kinds;  // the I_R condition of the rows that are an athlete's own races
};

std::vector<FlatRaceTable> flatRaceTables(Database& db) {
    std::vector<FlatRaceTable> tables = {
        {"RESULT", "(I_R = 'I' OR I_R = 'L' OR I_R = 'N')"},
        {"MTEVENT", "I_R = 'I'"},
        {"MTEVENTE", "I_R = 'I'"},
        {"RECORDS", "I_R = 'I'"},
    };
    std::erase_if(tables, [&](const FlatRaceTable& table) { return !db.tableExists(table.name); });
    for (auto& name : standardListTables(db)) tables.push_back({std::move(name), "I_R = 'I'"});
    return tables;
}

}  // namespace

void ReclassifyDashRun(Database& db, long dashDistance) {
    const auto tables = flatRaceTables(db);
    Transaction transaction(db);
    for (const auto& table : tables) {
        db.exec(fmt::format("UPDATE {} SET EVENT = ? WHERE DISTANCE <= ? AND EVENT = ? AND DISTANCE > 0 AND {}",
                            quoteName(table.name), table.kinds),
                event::kDash, static_cast<std::int64_t>(dashDistance), event::kRun);
        db.exec(fmt::format("UPDATE {} SET EVENT = ? WHERE DISTANCE > ? AND EVENT = ? AND {}", quoteName(table.name),
                            table.kinds),
                event::kRun, static_cast<std::int64_t>(dashDistance), event::kDash);
    }
    transaction.commit();
}

bool ChangeDashDistance(Database& db, long oldDistance, long newDistance) {
    const std::string from = std::to_string(oldDistance), to = std::to_string(newDistance);
    const std::string question =
        GetLocalString(8620, "You have changed the Max Dash Distance from ") + from + GetLocalString(8621, " to ") + to +
        "\r\n" + GetLocalString(8622, "All events less than or equal to ") + to +
        GetLocalString(8623, " will be considered Dash Events.") + "\r\n" + GetLocalString(8624, "Events longer than ") +
        to + GetLocalString(8625, " will be Run events.") + "\r\n" +
        GetLocalString(8626, "This affects Results, Entries, Events, Standards, and Records.") + "\r\n" +
        GetLocalString(8627, "Are you sure you want to change your Max Dash Distance ?");
    if (!askYesNo(question)) return false;
    return runProcedure("frmSysPrefs.ChangeDashDistance", [&] {
        ReclassifyDashRun(db, newDistance);
        return true;
    });
}

}  // namespace sk
