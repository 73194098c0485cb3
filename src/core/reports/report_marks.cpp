#include "core/reports/report_marks.h"

#include "core/domain/converted_mark.h"
#include "core/domain/event_codes.h"

namespace sk::reports {

std::string markText(const RowMark& m) {
    if (m.special > 0) return FormatSpecialMark(m.special, m.event, m.distance);
    return FormatMark(m.mark, m.event, m.unit) + (m.timing == "H" && m.mark != 0 ? "h" : "");
}

std::string convertedMarkText(const RowMark& m, const HandTimingAdjustments& adjustments) {
    if (m.special > 0 || m.mark == 0) return {};
    return otherSystemMarkText(m.mark, m.unit, m.timing, m.event, m.distance, adjustments);
}

std::string distanceText(const RowMark& m) {
    return m.distance > 0 ? FormatEventDistance(m.distance, m.event, m.unit) : std::string();
}

RecordQuery recordQuery(const RowMark& m) {
    RecordQuery q;
    q.event = m.event;
    q.distance = m.distance;
    q.sex = m.sex;
    q.ir = m.relay ? "R" : "I";
    q.evSpec = m.evSpec;
    q.outDoor = m.outDoor;
    q.mark = m.mark;
    q.unit = m.unit;
    q.timing = m.timing;
    q.age = m.age;
    q.bracket = m.bracket;
    q.division = m.division;
    return q;
}

StandardQuery standardQuery(const RowMark& m) {
    StandardQuery q;
    q.mark = m.mark;
    q.unit = m.unit;
    q.sex = m.sex;
    q.distance = m.distance;
    q.event = m.event;
    q.evSpec = m.evSpec;
    q.age = m.age;
    q.relay = m.relay;
    q.bracket = m.bracket;
    q.division = m.division;
    return q;
}

std::string splitKeySql(const std::string& resultAlias) {
    return "CASE WHEN EXISTS (SELECT 1 FROM SPLITS WHERE SplitID = " + resultAlias + ".RESULT) THEN " + resultAlias +
           ".RESULT ELSE 0 END";
}

}  // namespace sk::reports
