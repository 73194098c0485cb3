/*
 * Builds the query that joins each result to its athlete, meet, meet event and team, and turns one
 * row of it into a scratch table row. IndividualResultWriter::set reads the row's columns by the
 * positions the Column enumerators give. It looks the meet up through its ReportMeets cache and
 * works out the age, age group, mark texts and MISC value. It fills the current row without adding
 * it, so the caller can set extra columns and then add the row or skip it.
 */
#include "core/reports/individual_result_rows.h"

#include "core/app/options.h"
#include "core/domain/event_codes.h"
#include "core/reports/report_age_groups.h"
#include "core/reports/report_marks.h"
#include "core/reports/report_name.h"

namespace sk::reports {

// The column order below is what `set` reads by number.
std::string individualResultSelect(std::string_view kind) {
    // Any kind other than "G", such as "R", selects 'I', so the quoted value is always one of
    // those two letters. splitKeySql must give exactly one column, because the Column enumerators
    // put Ex right after Split.
    return "SELECT R.RESULT, R.MEET, R.ATHLETE, R.TEAM, R.SCORE, R.NT, R.TIMING, R.MARK_YD, R.EVENT, R.DISTANCE, "
    "R.F_P, " + splitKeySql("R") + ", R.EX, "
    "R.PLACE, R.POINTS, R.WIND, R.I_R, R.SORT_ID, R.EV_SPEC, "
    "E.MTEV, E.MTEVX, E.LO_HI, E.DIVISION, E.BRACKET, E.SEX, "
    "A.Last, A.First, A.Initial, A.Pref, A.ID_NO, A.Sex, A.Birth, A.Age, A.\"Group\", A.SubGr, A.Class, "
    "COALESCE(A.Inactive, 0), A.Comp_No, T.TCode, T.TName "
    "FROM RESULT R INNER JOIN ATHLETE A ON A.Athlete = R.ATHLETE INNER JOIN MEET M ON M.MEET = R.MEET "
    "INNER JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT LEFT JOIN TEAM T ON T.Team = R.TEAM WHERE R.I_R = '" +
           std::string(kind == "G" ? "G" : "I") + "'";
}

namespace {
// The enumerators follow the select list one for one, from Result at 0 to TeamName at 39. Adding
// or moving a select column means moving its enumerator too.
enum Column {
    Result, Meet, Athlete, Team, Score, Nt, Timing, Unit, Event, Distance,
    Round, Split, Ex, Place, Points, Wind, Kind, SortId, Note,
    EventNumber, EventLetter, LoHi, Division, Bracket, EventSex,
    Last, First, Initial, Preferred, IdNo, Sex, Birth, StoredAge, Group, SubGroup, SchoolYear,
    Inactive, CompNo, TeamCode, TeamName,
};
}  // namespace

// The table, options and standards are kept by reference or pointer, so they must outlive the
// writer. The meet cache is built from teamDb with the age-up option and today's date.
IndividualResultWriter::IndividualResultWriter(Database& teamDb, ScratchTable& table, const Options& options,
                                               Date today, const StandardSet* standards)
    : table_(table), options_(options), standards_(standards), meets_(teamDb, options.ageUp(), today) {}

IndividualResultWriter::Written IndividualResultWriter::set(const Statement& r, int sortOrder) {
    const ReportMeet& meet = meets_.get(r.int64(Meet));
    const auto birth = r.date(Birth);
    // The age is counted on the meet's agesCountOn date, with the stored age passed along with the
    // birth date.
    const int age = ageAtMeet(birth, r.integer(StoredAge), meet.agesCountOn);
    const auto division = r.text(Division);
    const auto group = eventAgeGroup(r.integer(LoHi), ageGroupingFromCode(options_.ageGrouping));
    RowMark m;
    m.mark = static_cast<Mark>(r.int64(Score));
    m.special = r.integer(Nt);
    m.unit = r.text(Unit);
    m.timing = r.text(Timing);
    m.event = r.integer(Event);
    m.distance = static_cast<std::int32_t>(r.int64(Distance));
    m.evSpec = r.text(Note);
    m.sex = r.text(Sex);
    m.outDoor = meet.outDoor;
    m.age = age;
    m.bracket = r.integer(Bracket);
    m.division = division;
    // A null SORT_ID becomes 0, both in CONVT and in the returned sortId.
    const auto sortId = r.isNull(SortId) ? std::int64_t{0} : r.int64(SortId);
    // AGEGROUP takes the event's division when it has one and the age group text otherwise. POINTS
    // are stored in hundredths, so 1250 becomes 12.5. MISC holds the standard met when standards
    // were given, otherwise the wind reading.
    table_.set("MEET", meet.name)
        .set("MEETSTART", meet.start)
        .set("MEETEND", meet.end)
        .set("MEETID", meet.key)
        .set("MEETTYPE", meet.type)
        .set("IN_OUT", meet.outDoor)
        .set("EVENT", eventName(m.event))
        .set("DISTANCE", distanceText(m))
        .set("INTEVENT", m.event)
        .set("INTDIST", std::int64_t{m.distance})
        .set("EV_SPEC", m.evSpec)
        .set("EVENTSEX", r.text(EventSex))
        .set("MTEV", std::to_string(r.integer(EventNumber)) + r.text(EventLetter))
        .set("LETTER", r.text(EventLetter))
        .set("LO_HI", group.loHi)
        .set("DIVISION", division)
        .set("AGEGROUP", division.empty() ? group.text : division)
        .set("LAST", r.text(Last))
        .set("FIRST", r.text(First))
        .set("INITIAL", r.text(Initial))
        .set("NAME", ReportName(r.text(Last), r.text(First), r.text(Initial), r.text(Preferred), options_))
        .set("ID_NO", r.text(IdNo))
        .set("SEX", m.sex)
        .set("BIRTH", birth)
        .set("AGE", age)
        .set("GROUP", r.text(Group))
        .set("SUBGR", r.text(SubGroup))
        .set("CLASS", r.text(SchoolYear))
        .set("INACTIVE", r.boolean(Inactive))
        .set("COMP_NO", r.int64(CompNo))
        .set("ATHLETE", r.int64(Athlete))
        .set("TEAMID", r.int64(Team))
        .set("TEAMCODE", r.text(TeamCode))
        .set("TEAM", r.text(TeamName))
        .set("SCORE", markText(m))
        .set("CONVERTED", convertedMarkText(m, options_.handTiming()))
        .set("CONVT", sortId)
        .set("F_P", r.text(Round))
        .set("SPLIT", r.int64(Split))
        .set("EX", r.text(Ex))
        .set("PLACE", r.integer(Place))
        .set("POINTS", static_cast<double>(r.int64(Points)) / 100.0)
        .set("MISC", standards_ ? GetStandard(*standards_, standardQuery(m)) : r.text(Wind))
        .set("I_R", r.text(Kind))
        .set("SORTORDER", sortOrder);
    // These values are what callers need after the row is set, such as for the improvement lookup.
    // meet is the address of the entry meets_.get returned.
    return {r.int64(Result), r.int64(Athlete), m.event, static_cast<long>(m.distance), m.mark, m.special, m.unit,
            m.evSpec, sortId, &meet};
}

}  // namespace sk::reports
