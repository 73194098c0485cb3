#pragma once
// The runners of a relay team as report rows print them: leg by leg, each with the name by the
// report name options, the age at the meet, sex, birth date and identifier.
//
//   const auto legs = loadRelayLegs(teamDb, relayKey, meet.agesCountOn, options());
//   setRelayLegColumns(table, legs);                      // ANAME1, AAGE1, ASEX1, ... ANAME8
//   record.set("NEWRELAYNAMES", relayNamesText(legs));

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/db/date.h"
#include "core/domain/relay_legs.h"

namespace sk {
class Database;
struct Options;
}  // namespace sk

namespace sk::reports {

class ScratchTable;

struct RelayLegRow {
    std::int64_t athlete = 0;  // 0: no runner on this leg
    std::string name;
    int age = 0;
    std::string sex;
    std::optional<Date> birth;
    std::string idNo;
};

using RelayLegRows = std::array<RelayLegRow, kRelayLegCount>;

// The eight legs of RELAY row `relay` (ATH(1) to ATH(8)); a leg without a runner, or whose runner
// is no longer on file, stays empty.
RelayLegRows loadRelayLegs(Database& teamDb, std::int64_t relay, Date agesCountOn, const Options& options);

// Sets ANAMEn, AAGEn, ASEXn, ABIRTHn and AID_NOn of each leg that has a runner.
void setRelayLegColumns(ScratchTable& table, const RelayLegRows& legs);

// The runners' names in leg order, separated by ", ".
std::string relayNamesText(const RelayLegRows& legs);

}  // namespace sk::reports
