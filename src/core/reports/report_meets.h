#pragma once
// The meets that report rows print: name, dates, kind and the date ages count on, read once per
// meet however many rows name it.
//
//   ReportMeets meets(teamDb, options().ageUp(), today());
//   const ReportMeet& meet = meets.get(row.meet);
//   table.set("MEET", meet.name).set("MEETSTART", meet.start).set("MEETEND", meet.end);

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/db/date.h"
#include "core/domain/age_up.h"

namespace sk {
class Database;
}

namespace sk::reports {

struct ReportMeet {
    std::int64_t key = 0;
    std::string name;                 // MNAME
    std::optional<Date> start, end;   // START, END
    std::optional<Date> ageUpDate;    // AGEUP as stored
    std::string type;                 // MTYPE
    std::string outDoor = "O";        // OUT_DOOR: "I" indoor, "O" outdoor
    Date agesCountOn{};               // AGEUP, else START (GetMeetAgeUpDate)
};

class ReportMeets {
public:
    ReportMeets(Database& teamDb, AgeUpOptions ageUp, Date today);

    // The meet of that key; a meet that is not on file gives an empty name and counts ages as
    // GetMeetAgeUpDate does for an unknown meet.
    const ReportMeet& get(std::int64_t meet);

private:
    Database& db_;
    AgeUpOptions ageUp_;
    Date today_;
    std::unordered_map<std::int64_t, ReportMeet> meets_;
};

}  // namespace sk::reports
