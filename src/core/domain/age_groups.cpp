#include "core/domain/age_groups.h"

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"

namespace sk {

bool checkAgeRange(int low, int high) {
    if (low <= high) return true;
    showMessage(GetLocalString(8700, "The Low Age must be lower than or the same as the High Age."));
    return false;
}

std::vector<AgeGroup> loadAgeGroups(Database& db, bool inUseOnly) {
    auto st = db.query(std::string("SELECT Low_Age, High_Age, Yes_Use FROM AGEGROUPS") +
                       (inUseOnly ? " WHERE Yes_Use <> 0" : "") + " ORDER BY High_Age, Low_Age");
    std::vector<AgeGroup> groups;
    while (st.step()) groups.push_back({st.integer(0), st.integer(1), st.boolean(2)});
    return groups;
}

bool SaveAgeGroups(Database& db, const std::vector<AgeGroup>& groups) {
    for (const auto& group : groups)
        if (!checkAgeRange(group.low, group.high)) return false;
    const bool saved = runProcedure("frmAgeGroups.SaveAgeGroups", [&] {
        Transaction transaction(db);
        db.exec("DELETE FROM AGEGROUPS");
        auto insert = db.prepare("INSERT INTO AGEGROUPS (Low_Age, High_Age, Yes_Use) VALUES (?, ?, ?)");
        for (const auto& group : groups) {
            insert.bindAll(group.low, group.high, group.inUse).execute();
            insert.reset();
        }
        transaction.commit();
        return true;
    });
    return announceIf(saved, "AGEGROUPS");
}

}  // namespace sk
