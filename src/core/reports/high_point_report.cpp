/*
 * Builds the high-point report. The athletes the form's choices let through are loaded first, and
 * only they can score. Points are then summed per athlete into a Totals, either from places
 * through the coach's place table, or from the stored result points plus any relay shares. Each
 * total becomes one RMEETI row. The rows are then cut to the top N, the team is copied, and the
 * parameter row is written. Each points query joins the athletes' results with resultConditions
 * for the chosen period and filters.
 */
#include "core/reports/high_point_report.h"

#include <map>
#include <vector>

#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/domain/age_filter.h"
#include "core/domain/age_up.h"
#include "core/domain/relay_legs.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_name.h"
#include "core/reports/report_parameters.h"
#include "core/reports/report_team.h"
#include "core/reports/scratch_table.h"

namespace sk::reports {
namespace {

// Names the OPTIONS column of a place: 3 gives "Place3".
std::string placeColumn(int place) { return "Place" + std::to_string(place); }

// The athletes the form's group, subgroup, class, age and inactive choices let through, with what
// their report row prints.
struct ScoringAthlete {
    std::string last, first, initial, preferred, idNo, sex, group, subGroup, schoolYear, teamCode, teamName;
    std::optional<Date> birth;
    bool inactive = false;
    std::int64_t team = 0;
};

// An empty group, subgroup or class choice adds no condition. Inactive athletes are left out
// unless they are asked for. The age range applies only when either bound is set; a missing low
// age counts as 0 and a missing high age as 99.
std::map<std::int64_t, ScoringAthlete> scoringAthletes(Database& db, const HighPointChoice& choice,
                                                       const Options& options, Date today) {
    const auto& s = choice.selection;
    SqlCondition where;
    const auto text = [&](std::string_view sql, const std::string& value) {
        if (!value.empty()) where.add(sql, value);
    };
    text(" AND A.\"Group\" = ?", s.group);
    text(" AND A.SubGr = ?", s.subGroup);
    text(" AND A.Class = ?", s.schoolYear);
    if (!s.includeInactive) where.sql += " AND COALESCE(A.Inactive, 0) = 0";
    if (choice.lowAge || choice.highAge) {
        const auto ages = BirthRangeFilter(choice.lowAge.value_or(0), choice.highAge.value_or(99),
                                           DefaultAgeUpDate(options.ageUp(), today), "A.Birth",
                                           noAgeRuleFromOption(options.noAge));
        where.sql += ages.sql;
        where.args.insert(where.args.end(), ages.args.begin(), ages.args.end());
    }
    // "WHERE 1 = 1" lets every added condition begin with " AND".
    auto st = db.prepare(
        "SELECT A.Athlete, A.Last, A.First, A.Initial, A.Pref, A.ID_NO, A.Sex, A.\"Group\", A.SubGr, A.Class, "
        "A.Birth, COALESCE(A.Inactive, 0), A.Team, T.TCode, T.TName "
        "FROM ATHLETE A LEFT JOIN TEAM T ON T.Team = A.Team WHERE 1 = 1" + where.sql);
    where.bindTo(st);
    std::map<std::int64_t, ScoringAthlete> athletes;
    // The values follow the member order of ScoringAthlete, not the column order, so the team code
    // and name (13, 14) come before birth, inactive and team (10 to 12).
    while (st.step())
        athletes[st.int64(0)] = {st.text(1),  st.text(2),  st.text(3),  st.text(4), st.text(5),
                                 st.text(6),  st.text(7),  st.text(8),  st.text(9), st.text(13),
                                 st.text(14), st.date(10), st.boolean(11), st.int64(12)};
    return athletes;
}

// A result whose MultiResultID is set and differs from its own RESULT is a sub-event and is
// skipped. The combined total row, whose MultiResultID equals its RESULT, and ordinary results
// with no MultiResultID still count.
constexpr std::string_view kIndividualJoin =
    " FROM RESULT R INNER JOIN ATHLETE A ON A.Athlete = R.ATHLETE INNER JOIN MEET M ON M.MEET = R.MEET"
    " INNER JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT"
    // The sub-events of a combined event score inside its total.
    " WHERE R.I_R = 'I' AND NOT (COALESCE(R.MultiResultID, 0) > 0 AND R.MultiResultID <> R.RESULT)";

// Each athlete's points, in the order they were first met.
class Totals {
public:
    // try_emplace starts an athlete at 0 only the first time, and only then records the athlete in
    // `order_`.
    void add(std::int64_t athlete, double points) {
        auto [it, added] = points_.try_emplace(athlete, 0.0);
        if (added) order_.push_back(athlete);
        it->second += points;
    }
    const std::vector<std::int64_t>& athletes() const { return order_; }
    // Throws for an athlete who was never added.
    double of(std::int64_t athlete) const { return points_.at(athlete); }

private:
    std::map<std::int64_t, double> points_;
    std::vector<std::int64_t> order_;
};

// The sums come highest first, so the report rows follow that order.
void GetPoints(Database& db, const HighPointChoice& choice, const std::map<std::int64_t, ScoringAthlete>& athletes,
               Totals& totals) {
    const auto where = resultConditions(choice.selection, "A.Sex", false);
    auto st = db.prepare("SELECT R.ATHLETE, SUM(R.POINTS) AS PTS" + std::string(kIndividualJoin) +
                         " AND R.POINTS > 0" + where.sql + " GROUP BY R.ATHLETE ORDER BY PTS DESC");
    where.bindTo(st);
    while (st.step())
        if (athletes.contains(st.int64(0))) totals.add(st.int64(0), static_cast<double>(st.int64(1)) / 100.0);
}

void GetPlaces(Database& db, const HighPointChoice& choice, const std::map<std::int64_t, ScoringAthlete>& athletes,
               Totals& totals) {
    // A place table with no points before its first 0 scores nobody.
    const int lastPlace = GetLastPlace(choice.places.points);
    if (lastPlace == 0) return;
    const auto where = resultConditions(choice.selection, "A.Sex", false);
    // Places past the last scoring place are cut off in SQL, so the place index below stays inside
    // the non-zero entries of the table.
    auto st = db.prepare("SELECT R.ATHLETE, R.PLACE" + std::string(kIndividualJoin) +
                         " AND R.PLACE > 0 AND R.PLACE <= ?" + where.sql + " ORDER BY R.ATHLETE");
    // The last place takes the first parameter, so the selection's arguments start at 2.
    st.bind(1, lastPlace);
    where.bindTo(st, 2);
    while (st.step())
        if (athletes.contains(st.int64(0)))
            totals.add(st.int64(0), choice.places.points[static_cast<std::size_t>(st.integer(1) - 1)]);
}

// Every runner of a scoring relay who passes the athlete choices gets a quarter of the relay's
// points, or all of them.
void addRelayPoints(Database& db, const HighPointChoice& choice,
                    const std::map<std::int64_t, ScoringAthlete>& athletes, Totals& totals) {
    // The event choice is dropped for relays, so relays in every event score.
    ResultSelection relays = choice.selection;
    relays.event.reset();
    std::string legs;
    // The leg columns follow R.POINTS, so leg 1 is column 1 of each row.
    for (int leg = 1; leg <= kRelayLegCount; ++leg) legs += ", RL." + relayLegField(leg);
    const auto where = resultConditions(relays, "RL.SEX", false);
    auto st = db.prepare("SELECT R.POINTS" + legs +
                         " FROM RELAY RL INNER JOIN RESULT R ON RL.RELAY = R.ATHLETE INNER JOIN MEET M ON M.MEET = R.MEET"
                         " INNER JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT WHERE R.I_R = 'R' AND R.POINTS > 0" +
                         where.sql + " ORDER BY R.RESULT");
    where.bindTo(st);
    // The divisor turns hundredths into points and splits them at once: 1000 stored gives 2.5 with
    // Quarter and 10 with Full.
    const double share = choice.relay == RelayPoints::Quarter ? 400.0 : 100.0;
    while (st.step())
        for (int leg = 1; leg <= kRelayLegCount; ++leg) {
            const auto runner = st.int64(leg);
            // An empty leg (0 or less) and a runner the athlete choices leave out get nothing.
            if (runner > 0 && athletes.contains(runner)) totals.add(runner, static_cast<double>(st.int64(0)) / share);
        }
}

void AddAthleteToReport(ScratchTable& table, std::int64_t key, const ScoringAthlete& a, double points,
                        const Options& options) {
    table.set("LAST", a.last)
        .set("FIRST", a.first)
        .set("INITIAL", a.initial)
        .set("NAME", ReportName(a.last, a.first, a.initial, a.preferred, options))
        .set("ID_NO", a.idNo)
        .set("BIRTH", a.birth)
        .set("SEX", a.sex)
        .set("GROUP", a.group)
        .set("SUBGR", a.subGroup)
        .set("INACTIVE", a.inactive)
        .set("CLASS", a.schoolYear)
        .set("ATHLETE", key)
        .set("TEAMID", a.team)
        .set("TEAMCODE", a.teamCode)
        .set("TEAM", a.teamName)
        .set("POINTS", points)
        .add();
}

// The FAST index adds to an athlete's row by key.
void SetReportTableIndexes(Database& reportDb) {
    // IF NOT EXISTS lets every run issue this without failing on an earlier index.
    reportDb.exec("CREATE INDEX IF NOT EXISTS \"RMEETI.FAST\" ON RMEETI (ATHLETE)");
}

std::string flagString(const HighPointChoice& choice, const Options& options) {
    std::string flags = "NSM   ";
    // Only the first two characters change: 'Y' when report texts are upper case, and 'T' when a
    // team is chosen.
    if (options.rptUcase) flags[0] = 'Y';
    if (choice.selection.team) flags[1] = 'T';
    return flags;
}

}  // namespace

std::optional<PlacePoints> GetStoredPoints(Database& teamDb) {
    try {
        auto st = teamDb.query("SELECT * FROM OPTIONS");
        PlacePoints stored;
        // An OPTIONS table with no row gives all-zero points and byPlace false, not a failure.
        if (!st.step()) return stored;
        for (int place = 1; place <= 10; ++place)
            stored.points[static_cast<std::size_t>(place - 1)] = st.integer(st.column(placeColumn(place)));
        stored.byPlace = st.boolean(st.column("PointsByPlace"));
        return stored;
    } catch (const std::exception& e) {
        showMessage(GetLocalString(16130, "Could not restore Points for Places: ") + e.what());
        return std::nullopt;
    }
}

bool SaveStoredPoints(Database& teamDb, const PlacePoints& points) {
    try {
        // The UPDATE has no WHERE, so it writes every OPTIONS row.
        std::string sql = "UPDATE OPTIONS SET PointsByPlace = ?";
        for (int place = 1; place <= 10; ++place) sql += ", " + placeColumn(place) + " = ?";
        auto st = teamDb.prepare(sql);
        st.bind(1, points.byPlace);
        // Parameter 1 is the basis, so places 1 to 10 take parameters 2 to 11.
        for (int place = 1; place <= 10; ++place) st.bind(place + 1, points.points[static_cast<std::size_t>(place - 1)]);
        st.execute();
        return true;
    } catch (const std::exception& e) {
        showMessage(GetLocalString(16131, "Could not save Points for Places: ") + e.what());
        return false;
    }
}

// {5, 3, 0, 2, ...} gives 2: entries after the first 0 never score.
int GetLastPlace(const std::array<int, 10>& points) {
    int places = 0;
    while (places < 10 && points[static_cast<std::size_t>(places)] != 0) ++places;
    return places;
}

void DeleteExtraRecords(Database& reportDb, int topN) {
    // A topN of 0 or less keeps every row.
    if (topN <= 0) return;
    // This reads the points of the N-th best row.
    auto last = reportDb.query("SELECT POINTS FROM RMEETI ORDER BY POINTS DESC LIMIT 1 OFFSET ?", topN - 1);
    if (!last.step()) return;  // no more rows than N
    // Rows tied with the N-th row stay: with points 10, 8, 8, 5 and topN 2, the cut is 8 and three
    // rows remain.
    reportDb.exec("DELETE FROM RMEETI WHERE POINTS < ?", last.real(0));
}

std::optional<RunChoice> PrepareHighPointReport(Database& teamDb, Database& reportDb, const HighPointChoice& choice,
                                                const Options& options, Date today) {
    std::optional<RunChoice> prepared;
    runProcedure("frmHighPoint.PrintReport", [&] {
        const auto athletes = scoringAthletes(teamDb, choice, options, today);
        Totals totals;
        // Scoring by place ignores the stored points and the relay choice.
        if (choice.places.byPlace) {
            GetPlaces(teamDb, choice, athletes, totals);
        } else {
            GetPoints(teamDb, choice, athletes, totals);
            if (choice.relay != RelayPoints::None) addRelayPoints(teamDb, choice, athletes, totals);
        }
        const auto textCase = ReportCase::fromOptions(options);
        ScratchTable table(reportDb, "RMEETI", textCase);
        // The table is cleared and indexed before the empty check, so an empty run still leaves
        // RMEETI empty.
        table.clear();
        SetReportTableIndexes(reportDb);
        for (const auto athlete : totals.athletes())
            AddAthleteToReport(table, athlete, athletes.at(athlete), totals.of(athlete), options);
        if (totals.athletes().empty()) {
            showMessage(GetLocalString(16110, "No data for this report."));
            return false;
        }
        // The cut happens after all rows are written, because it reads the N-th points from RMEETI
        // itself.
        DeleteExtraRecords(reportDb, choice.topN);
        if (choice.selection.team) copyTeamToReport(teamDb, reportDb, *choice.selection.team, textCase);
        RunChoice run;
        run.templateName = "TFHighPoint.rpt";
        run.title = choice.places.byPlace ? GetLocalString(16132, "High Point Report based on Place")
                                          : GetLocalString(16133, "High Point Report");
        SetReportParameters(reportDb,
                            {run.title, flagString(choice, options), resultTeamLine(teamDb, choice.selection), "",
                             periodLine(choice.selection), ""},
                            options);
        prepared = run;
        return true;
    });
    return prepared;
}

}  // namespace sk::reports
