#include "core/reports/report_relay_legs.h"

#include "core/db/database.h"
#include "core/reports/report_age_groups.h"
#include "core/reports/report_name.h"
#include "core/reports/scratch_table.h"

namespace sk::reports {

RelayLegRows loadRelayLegs(Database& teamDb, std::int64_t relay, Date agesCountOn, const Options& options) {
    RelayLegRows legs;
    std::string columns;
    for (int leg = 1; leg <= kRelayLegCount; ++leg) columns += (leg > 1 ? ", " : "") + relayLegField(leg);
    {
        auto st = teamDb.query("SELECT " + columns + " FROM RELAY WHERE RELAY = ?", relay);
        if (!st.step()) return legs;
        for (int leg = 0; leg < kRelayLegCount; ++leg) legs[static_cast<std::size_t>(leg)].athlete = st.int64(leg);
    }
    for (auto& leg : legs) {
        if (leg.athlete <= 0) continue;
        auto st = teamDb.query("SELECT Last, First, Initial, Pref, Sex, Birth, Age, ID_NO FROM ATHLETE WHERE Athlete = ?",
                               leg.athlete);
        if (!st.step()) {
            leg = {};
            continue;
        }
        leg.name = ReportName(st.text(0), st.text(1), st.text(2), st.text(3), options);
        leg.sex = st.text(4);
        leg.birth = st.date(5);
        leg.age = ageAtMeet(leg.birth, st.integer(6), agesCountOn);
        leg.idNo = st.text(7);
    }
    return legs;
}

void setRelayLegColumns(ScratchTable& table, const RelayLegRows& legs) {
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const auto& leg = legs[i];
        if (leg.athlete <= 0) continue;
        const std::string n = std::to_string(i + 1);
        table.set("ANAME" + n, leg.name)
            .set("AAGE" + n, leg.age > 0 ? std::to_string(leg.age) : std::string())
            .set("ASEX" + n, leg.sex)
            .set("ABIRTH" + n, leg.birth)
            .set("AID_NO" + n, leg.idNo);
    }
}

std::string relayNamesText(const RelayLegRows& legs) {
    std::string names;
    for (const auto& leg : legs)
        if (leg.athlete > 0 && !leg.name.empty()) names += (names.empty() ? "" : ", ") + leg.name;
    return names;
}

}  // namespace sk::reports
