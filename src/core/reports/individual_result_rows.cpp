#include "core/reports/individual_result_rows.h"

#include "core/app/options.h"
#include "core/domain/age.h"
#include "core/domain/age_up.h"
#include "core/domain/converted_mark.h"
#include "core/domain/event_codes.h"
#include "core/domain/marks.h"
#include "core/reports/athlete_reports.h"

namespace sk::reports {

// The column order below is what `write` reads by number.
const std::string_view kIndividualResultSelect =
    "SELECT R.RESULT, R.MEET, R.ATHLETE, R.TEAM, R.SCORE, R.NT, R.TIMING, R.MARK_YD, R.EVENT, R.DISTANCE, "
    "R.F_P, R.SPLIT, R.EX, R.PLACE, R.POINTS, R.WIND, R.I_R, R.SORT_ID, R.EV_SPEC, "
    "M.MNAME, M.START, M.\"END\", M.OUT_DOOR, M.MTYPE, "
    "E.MTEV, E.MTEVX, E.LO_HI, E.DIVISION, E.SEX, "
    "A.Last, A.First, A.Initial, A.Pref, A.ID_NO, A.Sex, A.Birth, A.\"Group\", A.SubGr, A.Class, "
    "COALESCE(A.Inactive, 0), A.Comp_No, T.TCode, T.TName "
    "FROM RESULT R INNER JOIN ATHLETE A ON A.Athlete = R.ATHLETE INNER JOIN MEET M ON M.MEET = R.MEET "
    "INNER JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT LEFT JOIN TEAM T ON T.Team = R.TEAM WHERE R.I_R = 'I'";

namespace {
enum Column {
    Result, Meet, Athlete, Team, Score, Nt, Timing, Unit, Event, Distance,
    Round, Split, Ex, Place, Points, Wind, Kind, SortId, Note,
    MeetName, Start, End, OutDoor, MeetType,
    EventNumber, EventLetter, LoHi, Division, EventSex,
    Last, First, Initial, Preferred, IdNo, Sex, Birth, Group, SubGroup, SchoolYear,
    Inactive, CompNo, TeamCode, TeamName,
};
}  // namespace

std::string printedMark(std::int32_t score, int special, const std::string& timing, int event, long distance,
                        const std::string& unit) {
    if (special != special::None) return FormatSpecialMark(special, event, static_cast<int>(distance));
    return FormatMark(score, event, unit) + (timing == "H" && score > 0 ? "h" : "");
}

IndividualResultWriter::IndividualResultWriter(Database& teamDb, ScratchTable& table, const Options& options,
                                               Date today)
    : db_(teamDb), table_(table), options_(options), today_(today) {}

Date IndividualResultWriter::ageUpDate(std::int64_t meet) {
    auto [it, added] = ageUps_.try_emplace(meet, today_);
    if (added) it->second = GetMeetAgeUpDate(db_, meet, options_.ageUp(), today_);
    return it->second;
}

std::int64_t IndividualResultWriter::write(const Statement& r, int sortOrder) {
    const int event = r.integer(Event);
    const auto distance = static_cast<long>(r.int64(Distance));
    const auto score = static_cast<std::int32_t>(r.int64(Score));
    const auto unit = r.text(Unit);
    const auto timing = r.text(Timing);
    const int loHi = r.integer(LoHi);
    const auto division = r.text(Division);
    const auto birth = r.date(Birth);
    const auto grouping = ageGroupingFromCode(options_.ageGrouping);
    table_.set("MEET", r.text(MeetName))
        .set("MEETSTART", r.date(Start))
        .set("MEETEND", r.date(End))
        .set("MEETID", r.int64(Meet))
        .set("MEETTYPE", r.text(MeetType))
        .set("IN_OUT", r.text(OutDoor))
        .set("EVENT", eventName(event))
        .set("DISTANCE", distance > 0 ? FormatEventDistance(distance, event, unit) : std::string())
        .set("INTEVENT", event)
        .set("INTDIST", std::int64_t{distance})
        .set("EV_SPEC", r.text(Note))
        .set("EVENTSEX", r.text(EventSex))
        .set("MTEV", std::to_string(r.integer(EventNumber)) + r.text(EventLetter))
        .set("LETTER", r.text(EventLetter))
        .set("LO_HI", loHi)
        .set("DIVISION", division)
        .set("AGEGROUP", division.empty() ? AgeRangeText(loHi, grouping) : division)
        .set("LAST", r.text(Last))
        .set("FIRST", r.text(First))
        .set("INITIAL", r.text(Initial))
        .set("NAME", ReportName(r.text(Last), r.text(First), r.text(Initial), r.text(Preferred), options_))
        .set("ID_NO", r.text(IdNo))
        .set("SEX", r.text(Sex))
        .set("BIRTH", birth)
        .set("AGE", GetAge(birth, ageUpDate(r.int64(Meet))))
        .set("GROUP", r.text(Group))
        .set("SUBGR", r.text(SubGroup))
        .set("CLASS", r.text(SchoolYear))
        .set("INACTIVE", r.boolean(Inactive))
        .set("COMP_NO", r.int64(CompNo))
        .set("ATHLETE", r.int64(Athlete))
        .set("TEAMID", r.int64(Team))
        .set("TEAMCODE", r.text(TeamCode))
        .set("TEAM", r.text(TeamName))
        .set("SCORE", printedMark(score, r.integer(Nt), timing, event, distance, unit))
        .set("CONVERTED", score != 0 ? otherSystemMarkText(score, unit, timing, event, static_cast<int>(distance),
                                                           options_.handTiming())
                                     : std::string())
        .set("CONVT", r.isNull(SortId) ? std::int64_t{0} : r.int64(SortId))
        .set("F_P", r.text(Round))
        .set("SPLIT", r.int64(Split))
        .set("EX", r.text(Ex))
        .set("PLACE", r.integer(Place))
        .set("POINTS", static_cast<double>(r.int64(Points)) / 100.0)
        .set("MISC", r.text(Wind))
        .set("I_R", r.text(Kind))
        .set("SORTORDER", sortOrder)
        .add();
    return r.int64(Result);
}

}  // namespace sk::reports
