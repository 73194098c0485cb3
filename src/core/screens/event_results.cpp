#include "core/screens/event_results.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>

#include "core/app/options.h"
#include "core/db/database.h"
#include "core/db/date.h"
#include "core/domain/age_filter.h"
#include "core/domain/age_up.h"
#include "core/domain/event_codes.h"
#include "core/domain/marks.h"
#include "core/domain/relay_teams.h"

namespace sk {
namespace {

constexpr std::string_view kAthleteColumns =
    "SELECT Athlete, COALESCE(Team, 0), COALESCE(Last, '') || ', ' || COALESCE(First, ''), COALESCE(Comp_No, 0) "
    "FROM ATHLETE ";

Competitor athleteFrom(const Statement& st) { return {st.int64(0), st.int64(1), st.text(2), st.int64(3)}; }

std::string kindOf(const MeetEvent& event) { return event.isRelay() ? "R" : "I"; }

Competitor competitor(Database& db, const MeetEvent& event, std::int64_t key, std::int64_t team) {
    if (event.isRelay()) return {key, team, relayTeamName(db, key), 0};
    return loadAthlete(db, key).value_or(Competitor{key, team, {}, 0});
}

// Athletes of the event's sex and age limits, with `extra` narrowing them further.
SqlCondition eligibleWhere(Database& db, const MeetEvent& event) {
    const auto facts = loadMeetFacts(db, event.meet);
    const auto [low, high] = eventAgeLimits(db, event, facts ? facts->grouping() : AgeGrouping::AgeGroups);
    SqlCondition where;
    where.add(" AND Sex = ?", event.sex);
    const auto range = BirthRangeFilter(low, high, GetMeetAgeUpDate(db, event.meet, options().ageUp(), today()),
                                        "Birth", noAgeRuleFromOption(options().noAge));
    where.sql += range.sql;
    where.args.insert(where.args.end(), range.args.begin(), range.args.end());
    return where;
}

}  // namespace

ResultTarget ResultLine::target(const MeetEvent& event) const {
    return {.meet = event.meet, .team = who.team, .athlete = who.key, .meetEvent = event.key,
            .kind = kindOf(event), .round = round};
}

std::vector<ResultLine> loadResultLines(Database& db, const MeetEvent& event) {
    const std::string kind = kindOf(event);
    std::vector<ResultLine> lines;
    std::set<std::int64_t> shown;
    {
        auto st = db.query("SELECT RESULT, ATHLETE, COALESCE(TEAM, 0) FROM RESULT WHERE MTEVENT = ? AND I_R = ?",
                           event.key, kind);
        while (st.step()) {
            ResultLine line{competitor(db, event, st.int64(1), st.int64(2)), "F", loadResult(db, st.int64(0))};
            if (line.result) line.round = line.result->round.empty() ? "F" : line.result->round;
            shown.insert(line.who.key);
            lines.push_back(std::move(line));
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ResultLine& a, const ResultLine& b) { return a.who.name < b.who.name; });

    std::vector<ResultLine> waiting;
    const auto addWaiting = [&](std::int64_t key, std::int64_t team) {
        if (!shown.insert(key).second) return;
        waiting.push_back({competitor(db, event, key, team), "F", std::nullopt});
    };
    {
        auto st = db.query("SELECT E.Athlete, COALESCE(E.Team, 0) FROM ENTRY E JOIN MTEVENTE M ON M.MTEVENT = E.MtEvent "
                           "WHERE E.Meet = ? AND E.I_R = ? AND M.EVENT = ? AND M.DISTANCE = ? AND M.SEX = ? AND "
                           "M.LO_HI = ? AND COALESCE(M.DIVISION, '') = ?",
                           event.meet, kind, event.event, event.distance, event.sex, event.loHi, event.division);
        while (st.step()) addWaiting(st.int64(0), st.int64(1));
    }
    if (event.isRelay()) {
        auto st = db.query("SELECT RELAY, COALESCE(TEAM, 0) FROM RELAY WHERE MEET = ? AND EVENT = ? AND DISTANCE = ? "
                           "AND SEX = ? AND LO_HI = ? AND COALESCE(DIVISION, '') = ?",
                           event.meet, event.event, event.distance, event.sex, event.loHi, event.division);
        while (st.step()) addWaiting(st.int64(0), st.int64(1));
    }
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const ResultLine& a, const ResultLine& b) { return a.who.name < b.who.name; });
    lines.insert(lines.end(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
    return lines;
}

ResultLine reloadResultLine(Database& db, const MeetEvent& event, const Competitor& who, std::string_view round) {
    ResultLine line{who, std::string(round), std::nullopt};
    if (const auto key = findResult(db, line.target(event))) line.result = loadResult(db, *key);
    return line;
}

std::vector<Competitor> eligibleAthletes(Database& db, const MeetEvent& event) {
    const auto where = eligibleWhere(db, event);
    auto st = db.prepare(std::string(kAthleteColumns) + "WHERE COALESCE(Inactive, 0) = 0" + where.sql +
                         " ORDER BY Last, First, Athlete");
    where.bindTo(st);
    std::vector<Competitor> athletes;
    while (st.step()) athletes.push_back(athleteFrom(st));
    return athletes;
}

bool isEligible(Database& db, const MeetEvent& event, std::int64_t athlete) {
    const auto where = eligibleWhere(db, event);
    auto st = db.prepare("SELECT 1 FROM ATHLETE WHERE Athlete = ?" + where.sql);
    st.bind(1, athlete);
    where.bindTo(st, 2);
    return st.step();
}

std::optional<Competitor> loadAthlete(Database& db, std::int64_t athlete) {
    auto st = db.query(std::string(kAthleteColumns) + "WHERE Athlete = ?", athlete);
    if (!st.step()) return std::nullopt;
    return athleteFrom(st);
}

std::optional<Competitor> findAthlete(Database& db, std::string_view typed) {
    std::string text(typed);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
    if (text.empty()) return std::nullopt;
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        if (text.size() > 9) return std::nullopt;
        auto st = db.query(std::string(kAthleteColumns) + "WHERE Comp_No = ? ORDER BY Athlete", std::stoll(text));
        if (st.step()) return athleteFrom(st);
        return std::nullopt;
    }
    const auto comma = text.find(',');
    std::string last = text.substr(0, comma), first;
    if (comma != std::string::npos) {
        first = text.substr(comma + 1);
        first.erase(0, first.find_first_not_of(' '));
    }
    while (!last.empty() && last.back() == ' ') last.pop_back();
    auto st = comma != std::string::npos
                  ? db.query(std::string(kAthleteColumns) + "WHERE Last = ? AND First = ? ORDER BY Athlete", last, first)
                  : db.query(std::string(kAthleteColumns) + "WHERE Last = ? ORDER BY Athlete", last);
    if (!st.step()) return std::nullopt;
    auto found = athleteFrom(st);
    if (comma == std::string::npos && st.step()) return std::nullopt;  // a last name several athletes share
    return found;
}

std::vector<AthleteResult> loadAthleteResults(Database& db, std::int64_t athlete) {
    auto st = db.query("SELECT R.RESULT, R.MEET, COALESCE(R.MTEVENT, 0), COALESCE(M.MNAME, ''), COALESCE(M.START, ''), "
                       "COALESCE(R.EVENT, 0), COALESCE(R.DISTANCE, 0), COALESCE(R.MARK_YD, ''), COALESCE(R.SCORE, 0), "
                       "COALESCE(R.NT, 0), COALESCE(R.WIND, ''), COALESCE(R.I_R, ''), COALESCE(R.F_P, ''), "
                       "COALESCE(R.PLACE, 0), COALESCE(R.POINTS, 0), COALESCE(R.RANK, 0), COALESCE(R.EV_SPEC, '') "
                       "FROM RESULT R LEFT JOIN MEET M ON M.MEET = R.MEET "
                       "WHERE R.ATHLETE = ? AND R.I_R IN ('I', 'G', 'N') ORDER BY M.START DESC, R.MEET, R.EVENT, R.RESULT",
                       athlete);
    std::vector<AthleteResult> results;
    while (st.step()) {
        const int event = st.integer(5);
        const auto distance = st.int64(6);
        const std::string unit = st.text(7);
        const int special = st.integer(9);
        std::string name = FormatEventDistance(static_cast<long>(distance), event, unit);
        name += (name.empty() ? "" : " ") + eventName(event);
        if (!st.text(16).empty()) name += " " + st.text(16);
        results.push_back({.result = st.int64(0), .meet = st.int64(1), .meetEvent = st.int64(2),
                           .meetName = st.text(3), .date = st.text(4), .event = std::move(name),
                           .mark = special != special::None
                                       ? FormatSpecialMark(special, event, static_cast<int>(distance))
                                       : FormatMark(static_cast<Mark>(st.int64(8)), event, unit),
                           .wind = st.text(10), .kind = st.text(11), .round = st.text(12),
                           .place = st.integer(13), .points = st.integer(14), .rank = st.integer(15)});
    }
    return results;
}

}  // namespace sk
