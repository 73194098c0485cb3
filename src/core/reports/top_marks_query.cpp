/*
 * Builds one SQL statement from a top marks selection, runs it on the Team database and turns each
 * result row into a TopMarkRow. The statement takes the individual or the relay column list and
 * joins, then adds one bound condition for each choice that is set; an empty text choice adds
 * nothing. GetTopTimes reads the columns strictly by position, drops marks that fail the wind
 * choice, then fills in the age and age group. fastPathFor decides whether the statement may also
 * be cut down by RESULT.RANK.
 */
#include "core/reports/top_marks_query.h"

#include "core/app/options.h"
#include "core/db/database.h"
#include "core/db/query_builder.h"
#include "core/domain/age_filter.h"
#include "core/domain/age_up.h"
#include "core/domain/wind.h"
#include "core/reports/report_marks.h"
#include "core/reports/report_meets.h"

namespace sk::reports {
namespace {

using S = TopMarksSelection;

// Both statements give the same columns; what relays do not have is NULL.
constexpr std::string_view kResultColumns =
    "SELECT R.RESULT, R.ATHLETE, R.TEAM, R.I_R, R.EVENT, R.DISTANCE, R.MARK_YD, R.EV_SPEC, R.SORT_ID, R.SCORE, "
    "R.TIMING, R.WIND, R.F_P, R.EX, R.PLACE, R.POINTS, R.MEET, COALESCE(R.MultiResultID, 0) > 0, ";
// Must stay column for column in step with kRelaySql, 23 entries each, because both are read by
// the same positions. The NULL in 21st place stands where relays give L.LETTER.
constexpr std::string_view kIndividualSql =
    "A.Last, A.First, A.Initial, A.Pref, A.ID_NO, A.\"Group\", A.SubGr, A.Class, A.Sex, A.Birth, A.Age, "
    "A.Inactive, A.Comp_No, T.TCode, T.TName, T.TType, E.MTEV, E.LO_HI, E.DIVISION, E.SEX, NULL, E.BRACKET, "
    "M.START, ";
// Only athletes on a team (A.Team > 0) are read, and only in events of their own sex or in events
// marked 'X'.
constexpr std::string_view kIndividualFrom =
    " FROM RESULT R JOIN ATHLETE A ON A.Athlete = R.ATHLETE JOIN TEAM T ON T.Team = A.Team "
    "JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT JOIN MEET M ON M.MEET = R.MEET "
    "WHERE A.Team > 0 AND (A.Sex = E.SEX OR E.SEX = 'X')";
constexpr std::string_view kRelaySql =
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, L.SEX, NULL, NULL, NULL, NULL, T.TCode, T.TName, T.TType, "
    "E.MTEV, E.LO_HI, E.DIVISION, E.SEX, L.LETTER, E.BRACKET, M.START, ";
// For relays the result's ATHLETE column holds the RELAY row, and the team comes from the result
// rather than from an athlete.
constexpr std::string_view kRelayFrom =
    " FROM RESULT R JOIN RELAY L ON L.RELAY = R.ATHLETE JOIN TEAM T ON T.Team = R.TEAM "
    "JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT JOIN MEET M ON M.MEET = R.MEET WHERE R.I_R = 'R'";

QueryBuilder statement(const S& s, RankPath path, const Options& options, Date today) {
    // The split key sits after the chosen columns, so it is the last column read.
    QueryBuilder q(std::string(kResultColumns) + std::string(s.relay() ? kRelaySql : kIndividualSql) +
                   splitKeySql("R") + std::string(s.relay() ? kRelayFrom : kIndividualFrom));
    // A row with a non-zero NT, or with a zero or NULL SCORE, is never read, whatever else is
    // chosen.
    q.add(" AND COALESCE(R.NT, 0) = 0 AND COALESCE(R.SCORE, 0) <> 0");
    // An empty string means no choice, so the condition and its bound value are both skipped.
    const auto text = [&](std::string_view sql, const std::string& value) {
        if (!value.empty()) q.add(sql, {value});
    };
    if (s.relay()) {
        if (s.team) q.add(" AND R.TEAM = ?", {*s.team});
        text(" AND L.SEX = ?", s.sex);
    } else {
        if (s.team) q.add(" AND A.Team = ?", {*s.team});
        text(" AND A.\"Group\" = ?", s.group);
        text(" AND A.SubGr = ?", s.subGroup);
        text(" AND A.Class = ?", s.schoolYear);
        text(" AND A.Sex = ?", s.sex);
        if (!s.inactive) q.add(" AND COALESCE(A.Inactive, 0) = 0");
        const std::string goals = s.goals ? ", 'G'" : "";
        // The selection kind picks which I_R letters are allowed, and a goals choice adds 'G' to
        // each set.
        if (s.kind == S::Kind::RelayLegsOnly)
            q.add(" AND R.I_R IN ('N'" + goals + ")");
        else if (s.kind == S::Kind::IncludingRelayLegs)
            q.add(" AND R.I_R IN ('I', 'N'" + goals + ")");
        else
            q.add(" AND R.I_R IN ('I'" + goals + ")");
        // Either bound alone still filters, with a missing low age taken as 0 and a missing high
        // age as 99. The filter's values are bound one by one with empty SQL, in the order of its
        // placeholders.
        if (s.lowAge || s.highAge) {
            const auto range = BirthRangeFilter(s.lowAge.value_or(0), s.highAge.value_or(99),
                                                DefaultAgeUpDate(options.ageUp(), today), "A.Birth",
                                                noAgeRuleFromOption(options.noAge));
            q.add(range.sql);
            for (const auto& value : range.args) q.add("", {value});
        }
    }
    if (s.meet) q.add(" AND R.MEET = ?", {*s.meet});
    text(" AND M.OUT_DOOR = ?", s.outDoor);
    switch (s.events) {
    case S::Events::Running: q.add(" AND R.DISTANCE > 0"); break;
    case S::Events::Field: q.add(" AND R.DISTANCE = 0"); break;
    case S::Events::One:
        q.add(" AND R.EVENT = ?", {std::int64_t{s.event}});
        if (s.distance) {
            const char* compare = s.distanceMatch == S::DistanceMatch::AtLeast  ? " >= ?"
                                  : s.distanceMatch == S::DistanceMatch::AtMost ? " <= ?"
                                                                                : " = ?";
            // `R.DISTANCE <> 0` keeps distance-0 (field) marks out of any distance comparison,
            // even with AtMost.
            q.add(std::string(" AND R.DISTANCE <> 0 AND R.DISTANCE") + compare, {*s.distance});
        }
        break;
    case S::Events::All: break;
    }
    text(" AND T.Region = ?", s.region);
    if (s.ageSplit == S::AgeSplit::Bracket) q.add(" AND E.BRACKET = ?", {std::int64_t{s.bracket}});
    if (s.ageSplit == S::AgeSplit::Division) text(" AND E.DIVISION = ?", s.division);
    // Goal marks ('G') pass both date limits whatever their meet's start, since each limit is ORed
    // with this test.
    const std::string orGoal = s.goals ? " OR R.I_R = 'G'" : "";
    if (s.useSince && s.since) q.add(" AND (date(M.START) >= ?" + orGoal + ")", {toIsoText(*s.since)});
    if (s.useUntil && s.until) q.add(" AND (date(M.START) <= ?" + orGoal + ")", {toIsoText(*s.until)});
    text(" AND M.MTYPE = ?", s.meetType);
    // On the rank path only ranks 1..topN are read, or only rank 1 with bestOnly. For example,
    // topN 3 reads at most each athlete's three best-ranked marks of an event.
    if (path == RankPath::Rank) q.add(" AND R.RANK BETWEEN 1 AND ?", {std::int64_t{s.bestOnly ? 1 : s.topN}});
    return q;
}

// Marks of events that take no wind reading always pass, as does the Any choice. Otherwise a Legal
// choice keeps the legal readings and any other choice keeps the readings that are not legal.
bool windMatches(const S& s, const TopMarkRow& row) {
    if (s.wind == S::Wind::Any || !takesWindReading(row.event, static_cast<int>(row.distance))) return true;
    return isLegalWind(row.wind, row.inCombinedEvent) == (s.wind == S::Wind::Legal);
}

}  // namespace

RankPath fastPathFor(const S& s) {
    const bool narrowsMarks = s.meet || s.useSince || s.useUntil || !s.meetType.empty() || !s.outDoor.empty() ||
                              s.wind != S::Wind::Any || s.ageSplit != S::AgeSplit::None || s.goals;
    // A chosen event or a list of every mark also rules out the rank path, just as any narrowing
    // choice does.
    if (narrowsMarks || s.events == S::Events::One || s.everyMark()) return RankPath::None;
    return RankPath::Rank;
}

std::vector<TopMarkRow> GetTopTimes(Database& teamDb, const S& s, RankPath path, const Options& options, Date today) {
    ReportMeets meets(teamDb, options.ageUp(), today);
    // Age groups are loaded only when the list is split by them; otherwise the set is empty and
    // never used.
    const auto ageGroups = s.ageSplit == S::AgeSplit::AgeGroups ? ReportAgeGroups::load(teamDb) : ReportAgeGroups({});
    std::vector<TopMarkRow> rows;
    auto st = statement(s, path, options, today).prepare(teamDb);
    while (st.step()) {
        TopMarkRow r;
        // `c` walks the SELECT list in order, so adding or moving a column in any of the SQL texts
        // means changing these reads to match.
        int c = 0;
        r.result = st.int64(c++);
        r.owner = st.int64(c++);
        r.team = st.int64(c++);
        r.kind = st.text(c++);
        r.event = st.integer(c++);
        r.distance = st.int64(c++);
        r.unit = std::string(normalUnit(st.text(c++)));
        // Only races carry a raceUnit, so field marks in either unit share one group and compare
        // by CONVT.
        if (r.distance > 0) r.raceUnit = r.unit;
        r.evSpec = st.text(c++);
        r.convt = static_cast<std::int32_t>(st.int64(c++));
        r.score = static_cast<Mark>(st.int64(c++));
        r.timing = st.text(c++);
        r.wind = st.text(c++);
        r.round = st.text(c++);
        r.ex = st.text(c++);
        r.place = st.integer(c++);
        r.points = st.int64(c++);
        r.meet = st.int64(c++);
        r.inCombinedEvent = st.boolean(c++);
        // The wind test needs only the columns read so far, so a rejected row skips converting the
        // rest of them.
        if (!windMatches(s, r)) continue;
        r.last = st.text(c++);
        r.first = st.text(c++);
        r.initial = st.text(c++);
        r.preferred = st.text(c++);
        r.idNo = st.text(c++);
        r.group = st.text(c++);
        r.subGroup = st.text(c++);
        r.schoolYear = st.text(c++);
        r.sex = st.text(c++);
        r.birth = st.date(c++);
        r.storedAge = st.integer(c++);
        r.inactive = st.boolean(c++);
        r.compNo = st.int64(c++);
        r.teamCode = st.text(c++);
        r.teamName = st.text(c++);
        r.teamType = st.text(c++);
        r.meetEventNumber = st.integer(c++);
        r.eventLoHi = st.integer(c++);
        r.division = st.text(c++);
        r.eventSex = st.text(c++);
        r.letter = st.text(c++);
        r.bracket = st.integer(c++);
        r.meetStart = st.date(c++);
        r.splitKey = st.int64(c++);
        if (s.relay()) {
            // Relays take their age from the low end of the event's age range. Individuals take
            // theirs from birth date or stored age on the meet's age date.
            r.age = lowAgeOf(r.eventLoHi);
            r.ageGroup = eventAgeGroup(r.eventLoHi, AgeGrouping::AgeGroups);
        } else {
            r.age = ageAtMeet(r.birth, r.storedAge, meets.get(r.meet).agesCountOn);
            // A bracket or division split groups by the event's division text under loHi 0. With
            // no split, every row shares group 99 with empty text.
            if (s.ageSplit == S::AgeSplit::AgeGroups) r.ageGroup = ageGroups.of(r.age);
            else if (s.ageSplit != S::AgeSplit::None) r.ageGroup = {0, r.division};
            else r.ageGroup = {99, {}};
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace sk::reports
