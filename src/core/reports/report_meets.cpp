#include "core/reports/report_meets.h"

#include "core/db/database.h"

namespace sk::reports {

ReportMeets::ReportMeets(Database& teamDb, AgeUpOptions ageUp, Date today)
    : db_(teamDb), ageUp_(std::move(ageUp)), today_(today) {}

const ReportMeet& ReportMeets::get(std::int64_t meet) {
    if (auto found = meets_.find(meet); found != meets_.end()) return found->second;
    ReportMeet row;
    row.key = meet;
    auto st = db_.query("SELECT MNAME, START, \"END\", AGEUP, MTYPE, OUT_DOOR FROM MEET WHERE MEET = ?", meet);
    if (st.step()) {
        row.name = st.text(0);
        row.start = st.date(1);
        row.end = st.date(2);
        row.ageUpDate = st.date(3);
        row.type = st.text(4);
        if (!st.text(5).empty()) row.outDoor = st.text(5);
    }
    row.agesCountOn = GetMeetAgeUpDate(db_, meet, ageUp_, today_);
    return meets_.emplace(meet, std::move(row)).first->second;
}

}  // namespace sk::reports
