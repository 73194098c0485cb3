/*
 * Fills the scratch tables that the meet result templates print, then picks the template and
 * title. PrepareMeetResults checks that the meets exist, empties the tables, and calls
 * fillIndividuals, fillRelays or fillSideBySide. Each builds its WHERE clause from
 * resultConditions joined with meetConditions and writes each row with its improvement over
 * earlier meets. fillSideBySide runs fillIndividuals first and pivots those RMEETI rows into
 * RSPREAD. Splits are then added to RMEETI and RMEETR, and the parameter row gets the title, team
 * line and meet line.
 */
#include "core/reports/meet_results_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/domain/marks.h"
#include "core/domain/standard_lookup.h"
#include "core/i18n/local_string.h"
#include "core/reports/individual_result_rows.h"
#include "core/reports/report_age_groups.h"
#include "core/reports/report_marks.h"
#include "core/reports/report_name.h"
#include "core/reports/report_parameters.h"
#include "core/reports/report_relay_legs.h"
#include "core/reports/report_splits.h"

namespace sk::reports {
namespace {

// Meets at zero-based position 22 or later in date order get no F or Std column in RSPREAD, though
// they still appear in the meet list.
constexpr std::size_t kMostMeetsSideBySide = 22;

// Every report except Relays lists individuals, so Both and all label reports do; only Relays and
// Both list relays.
bool withIndividuals(MeetReport r) { return r != MeetReport::Relays; }
bool withRelays(MeetReport r) { return r == MeetReport::Relays || r == MeetReport::Both; }
bool isLabels(MeetReport r) {
    return r == MeetReport::AwardLabels || r == MeetReport::ParticipationLabels || r == MeetReport::ImprovementLabels;
}

// The conditions of GetMeetResults that are not the owner's: the meets, the event choice, the
// sub-events of combined events left out, personal bests, the places of labels.
SqlCondition meetConditions(MeetReport report, const MeetResultsChoice& c) {
    // One placeholder is added per meet, with its id bound in the same order. PrepareMeetResults
    // has already refused an empty meet list, so the IN list is never empty when called from
    // there.
    SqlCondition where;
    where.sql += " AND R.MEET IN (";
    for (std::size_t i = 0; i < c.meets.size(); ++i) {
        where.sql += i == 0 ? "?" : ", ?";
        where.args.emplace_back(c.meets[i]);
    }
    where.sql += ")";
    // The session and the event-number bounds are each optional, and the bounds are inclusive.
    if (c.session) where.add(" AND E.SESSION = ?", *c.session);
    if (c.firstEvent) where.add(" AND E.MTEV >= ?", *c.firstEvent);
    if (c.lastEvent) where.add(" AND E.MTEV <= ?", *c.lastEvent);
    // A combined event is listed by its total: its sub-events are not listed beside it.
    where.sql += " AND (COALESCE(R.MultiResultID, 0) = 0 OR R.EVENT > 22)";
    if (c.personalBestsOnly) where.sql += " AND R.RANK = 1";
    // With places set to 3, award labels take places 1 to 3, and participation labels take places
    // above 3 or no place. The two label sets therefore never share a result.
    if (report == MeetReport::AwardLabels) where.add(" AND R.PLACE <= ? AND R.PLACE <> 0", c.places);
    if (report == MeetReport::ParticipationLabels) where.add(" AND (R.PLACE > ? OR COALESCE(R.PLACE, 0) = 0)", c.places);
    if (c.placedOnly) where.sql += " AND R.PLACE > 0";
    return where;
}

// Appending b's text after a's keeps the placeholders in the same order as the bound arguments.
SqlCondition joined(SqlCondition a, const SqlCondition& b) {
    a.sql += b.sql;
    a.args.insert(a.args.end(), b.args.begin(), b.args.end());
    return a;
}

// Name, one-page, label and multi-meet reports sort by name; the others sort by event. Ties then
// fall back to NT, event, distance and score.
std::string orderClause(MeetReport report) {
    const bool byName = report == MeetReport::IndividualByName || report == MeetReport::IndividualOnePage ||
                        isLabels(report) || report == MeetReport::MultipleMeets;
    return std::string(byName ? " ORDER BY A.Last, A.First, R.ATHLETE" : " ORDER BY E.MTEV, E.MTEVX") +
           ", R.NT, R.EVENT, R.DISTANCE, R.SCORE";
}

// The athlete's (or relay team's) best comparison key in the event before the meet started.
class Improvements {
public:
    explicit Improvements(Database& db) : db_(db) {}

    // A mark with a special code, a zero mark, or a meet without a start date gets empty text and
    // counts as not improved.
    std::string of(std::int64_t owner, const std::string& kind, int event, long distance, const std::string& note,
                   const std::optional<Date>& start, Mark mark, std::int64_t sortId, int special) {
        improved_ = false;
        if (special != special::None || mark == 0 || !start) return {};
        // The earlier key is the smallest SORT_ID among valid results in the same event, distance
        // and note at meets that started before this one, so a smaller key means a better mark.
        const auto earlier = db_.scalarInt(
            "SELECT MIN(R.SORT_ID) FROM RESULT R INNER JOIN MEET M ON M.MEET = R.MEET WHERE R.ATHLETE = ? "
            "AND R.I_R = ? AND R.EVENT = ? AND R.DISTANCE = ? AND COALESCE(R.EV_SPEC, '') = ? AND M.START < ? "
            "AND R.SCORE <> 0 AND COALESCE(R.NT, 0) = 0 AND R.SORT_ID IS NOT NULL",
            owner, kind, event, std::int64_t{distance}, note, toIsoText(*start));
        improved_ = false;
        // When there is no earlier result, the text is the localized "First" and improved() stays
        // false.
        if (!earlier) return GetLocalString(16170, "First");
        // Times are keyed in hundredths of a second; other marks in thousandths of their unit
        // (millimetres, thousandths of an inch, thousandths of a point).
        const bool timed = markKind(event, static_cast<int>(distance)) == MarkKind::Time;
        // The gain is the earlier key minus this key, in display units. A time keyed 1350 before
        // and 1300 now gives 50 / 100 = 0.50 and counts as improved; 1300 before and 1350 now
        // gives -0.50 and does not.
        const double gain = static_cast<double>(*earlier - sortId) / (timed ? 100.0 : 1000.0);
        improved_ = *earlier > sortId;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", gain);
        return text;
    }

    // Whether the last mark asked about beat an earlier one.
    bool improved() const { return improved_; }

private:
    Database& db_;
    bool improved_ = false;
};

// Rows go into RMEETI, which the caller has already emptied; the count returned is of rows added.
int fillIndividuals(Database& teamDb, Database& reportDb, MeetReport report, const MeetResultsChoice& c,
                    const Options& options, Date today, const StandardSet* standards) {
    const auto where = joined(resultConditions(c.selection, "A.Sex", true), meetConditions(report, c));
    auto st = teamDb.prepare(individualResultSelect() + where.sql + orderClause(report));
    where.bindTo(st);
    ScratchTable table(reportDb, "RMEETI", ReportCase::fromOptions(options));
    IndividualResultWriter writer(teamDb, table, options, today, standards);
    Improvements improvements(teamDb);
    int count = 0;
    while (st.step()) {
        // SORTORDER is count + 1, and count grows only for added rows, so kept rows are numbered
        // 1, 2, 3 without gaps even when labels skip some.
        const auto row = writer.set(st, count + 1);
        // The improvement is worked out for every row: improvement labels need improved() to
        // choose rows, and the other reports print the text in IMPROV.
        const auto improvement = improvements.of(row.athlete, "I", row.event, row.distance, row.note,
                                                 row.meet->start, row.mark, row.sortId, row.special);
        if (report == MeetReport::ImprovementLabels && !improvements.improved()) {
            // skip clears the current row that writer.set filled, so it is not written.
            writer.skip();
            continue;
        }
        // IMPROV is set between set and add, in the gap the writer leaves for extra columns.
        table.set("IMPROV", improvement);
        writer.add();
        ++count;
    }
    return count;
}

// Relay results into RMEETR; with `both`, each also as an RMEETI row (the team, letter and
// runners as its name) so that one list prints individuals and relays in event order.
int fillRelays(Database& teamDb, Database& reportDb, const MeetResultsChoice& c, const Options& options, Date today,
               const StandardSet* standards, bool both) {
    // The athletes' own choices (group, subgroup, class) do not apply to relay teams.
    const auto where = joined(resultConditions(c.selection, "RL.SEX", false), meetConditions(MeetReport::Relays, c));
    // The fixed indexes read below follow this list, with splitKeySql counted as one column at 11.
    // Examples are 16 SORT_ID, 17 EV_SPEC, 20 LO_HI, 24 AthsInRelay, 25 LETTER, 26 RL.SEX and 28
    // TName.
    auto st = teamDb.prepare(
        "SELECT R.RESULT, R.MEET, RL.RELAY, R.TEAM, R.SCORE, R.NT, R.TIMING, R.MARK_YD, R.EVENT, R.DISTANCE, R.F_P, " +
        splitKeySql("R") +
        ", R.EX, R.PLACE, R.POINTS, R.WIND, R.SORT_ID, R.EV_SPEC, E.MTEV, E.MTEVX, E.LO_HI, E.DIVISION, E.BRACKET, "
        "E.SEX, E.AthsInRelay, RL.LETTER, RL.SEX, T.TCode, T.TName FROM RESULT R INNER JOIN RELAY RL ON RL.RELAY = "
        "R.ATHLETE INNER JOIN MEET M ON M.MEET = R.MEET INNER JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT LEFT JOIN TEAM T "
        "ON T.Team = R.TEAM WHERE R.I_R = 'R'" +
        where.sql + " ORDER BY E.MTEV, E.MTEVX, RL.LETTER, R.NT, R.SCORE");
    where.bindTo(st);
    ScratchTable table(reportDb, "RMEETR", ReportCase::fromOptions(options));
    ScratchTable individual(reportDb, "RMEETI", ReportCase::fromOptions(options));
    ReportMeets meets(teamDb, options.ageUp(), today);
    Improvements improvements(teamDb);
    const auto grouping = ageGroupingFromCode(options.ageGrouping);
    int count = 0;
    while (st.step()) {
        const ReportMeet& meet = meets.get(st.int64(1));
        const auto group = eventAgeGroup(st.integer(20), grouping);
        const auto division = st.text(21);
        RowMark m;
        m.mark = static_cast<Mark>(st.int64(4));
        m.special = st.integer(5);
        m.timing = st.text(6);
        m.unit = st.text(7);
        m.event = st.integer(8);
        m.distance = static_cast<std::int32_t>(st.int64(9));
        m.evSpec = st.text(17);
        m.sex = st.text(26);
        m.outDoor = meet.outDoor;
        m.relay = true;
        // A relay team has no one athlete's age, so the mark uses the event's LO_HI as its age for
        // the mark texts and the standard lookup.
        m.age = group.loHi;
        m.bracket = st.integer(22);
        m.division = division;
        // An event without a positive number of athletes per relay is treated as four legs, and
        // that count goes into the distance text.
        const int legs = st.integer(24) > 0 ? st.integer(24) : 4;
        const auto sortId = st.isNull(16) ? std::int64_t{0} : st.int64(16);
        // The runners fill the leg columns of RMEETR and, when both is set, the name of the
        // matching RMEETI row.
        const auto runners = loadRelayLegs(teamDb, st.int64(2), meet.agesCountOn, options);
        setRelayLegColumns(table, runners);
        table.set("MEET", meet.name)
            .set("MEETSTART", meet.start)
            .set("MEETEND", meet.end)
            .set("MEETID", meet.key)
            .set("IN_OUT", meet.outDoor)
            .set("EVENT", eventName(m.event))
            .set("DISTANCE", m.distance > 0 ? FormatEventDistance(m.distance, m.event, m.unit, legs) : std::string())
            .set("INTEVENT", m.event)
            .set("INTDIST", std::int64_t{m.distance})
            .set("EV_SPEC", m.evSpec)
            .set("EVENTSEX", st.text(23))
            .set("MTEV", std::to_string(st.integer(18)) + st.text(19))
            .set("LETTER", st.text(25))
            .set("SEX", m.sex)
            .set("LO_HI", group.loHi)
            .set("AGEGROUP", division.empty() ? group.text : division)
            .set("TEAMID", st.int64(3))
            .set("TEAMCODE", st.text(27))
            .set("TEAM", st.text(28))
            .set("SCORE", markText(m))
            .set("CONVERTED", convertedMarkText(m, options.handTiming()))
            .set("CONVT", sortId)
            .set("F_P", st.text(10))
            .set("SPLIT", st.int64(11))
            .set("EX", st.text(12))
            .set("PLACE", st.integer(13))
            .set("POINTS", static_cast<double>(st.int64(14)) / 100.0)
            .set("MISC", standards ? GetStandard(*standards, standardQuery(m)) : st.text(15))
            .set("I_R", "R")
            .set("IMPROV", improvements.of(st.int64(2), "R", m.event, m.distance, m.evSpec, meet.start, m.mark, sortId,
                                           m.special));
        // The copy reads the values just set on the relay row, which is why it comes before
        // table.add().
        if (both)
            for (const auto* column : {"MEET", "MEETSTART", "MEETEND", "MEETID", "IN_OUT", "EVENT", "DISTANCE",
                                       "INTEVENT", "INTDIST", "EV_SPEC", "EVENTSEX", "MTEV", "LETTER", "SEX", "LO_HI",
                                       "AGEGROUP", "TEAMID", "TEAMCODE", "TEAM", "SCORE", "CONVERTED", "CONVT", "F_P",
                                       "SPLIT", "EX", "PLACE", "POINTS", "MISC", "I_R", "IMPROV"})
                individual.set(column, table.value(column));
        table.add();
        if (both) {
            // NAME is the team name, a space, the relay letter, ": " and the runners' names.
            // SORTORDER is 0 for every relay row placed in RMEETI.
            individual.set("NAME", st.text(28) + " " + st.text(25) + ": " + relayNamesText(runners))
                .set("SORTORDER", 0)
                .add();
        }
        // Each relay counts once, even when it is also written to RMEETI.
        ++count;
    }
    return count;
}

// Several meets side by side: one RSPREAD row per athlete and event, the k-th meet's mark in Fk
// and its standard in Stdk; the meets are numbered in the order of their start dates.
int fillSideBySide(Database& teamDb, Database& reportDb, const MeetResultsChoice& c, const Options& options,
                   Date today, const StandardSet* standards, std::string& meetList) {
    // Each meet is keyed by its START text, a unit-separator byte and its name, so sorting orders
    // by start text and then by name. A meet that is not found is left out.
    std::vector<std::pair<std::string, std::int64_t>> byDate;
    for (const auto meet : c.meets) {
        auto st = teamDb.query("SELECT START, MNAME FROM MEET WHERE MEET = ?", meet);
        if (st.step()) byDate.emplace_back(st.text(0) + "\x1f" + st.text(1), meet);
    }
    std::sort(byDate.begin(), byDate.end());
    std::map<std::int64_t, std::size_t> column;
    ReportMeets meets(teamDb, options.ageUp(), today);
    for (std::size_t k = 0; k < byDate.size(); ++k) {
        // column maps a meet id to its zero-based position k, while meetList numbers from 1, so F0
        // holds the meet listed as "1: name".
        column[byDate[k].second] = k;
        const auto& meet = meets.get(byDate[k].second);
        meetList += (meetList.empty() ? "" : "   ") + std::to_string(k + 1) + ": " + meet.name;
    }
    // The individual rows first, then one spreadsheet row per athlete and event.
    const int rows = fillIndividuals(teamDb, reportDb, MeetReport::MultipleMeets, c, options, today, standards);
    // RSPREAD is built only from the RMEETI rows just written, so with no individual rows there is
    // nothing to pivot.
    if (rows == 0) return 0;
    ScratchTable spread(reportDb, "RSPREAD", ReportCase::fromOptions(options));
    spread.clear();
    using Key = std::tuple<std::string, std::string, std::int64_t, int, std::int64_t, std::string>;
    // Key is last name, first name, athlete, event, distance and note, so one athlete's rows in
    // one event share a key. For each key, marks keeps the score and standard per meet column.
    std::map<Key, std::map<std::size_t, std::pair<std::string, std::string>>> marks;
    std::map<Key, std::tuple<std::string, std::string, std::string, std::string, std::string, int, std::string,
                             std::string, std::string, int, std::string>>
        facts;
    auto st = reportDb.query("SELECT LAST, FIRST, ATHLETE, INTEVENT, INTDIST, EV_SPEC, MEETID, SCORE, MISC, INITIAL, "
                             "SEX, NAME, EVENT, DISTANCE, AGE, CLASS, AGEGROUP, LO_HI FROM RMEETI");
    while (st.step()) {
        const Key key{st.text(0), st.text(1), st.int64(2), st.integer(3), st.int64(4), st.text(5)};
        // A second row for the same key and meet overwrites the first, and facts keep the last
        // row's values. MISC is used only when standards were given, because otherwise it holds
        // the wind.
        marks[key][column[st.int64(6)]] = {st.text(7), standards ? st.text(8) : std::string()};
        facts[key] = {st.text(9), st.text(10), st.text(11), st.text(12), st.text(13), st.integer(14), st.text(15),
                      st.text(16), st.text(0), st.integer(17), st.text(1)};
    }
    // Keys iterate in map order, last name first, so RSPREAD rows are added in name order.
    for (const auto& [key, byMeet] : marks) {
        const auto& [initial, sex, name, event, distance, age, schoolYear, ageGroup, last, loHi, first] = facts[key];
        spread.set("LAST", last).set("FIRST", first).set("INITIAL", initial).set("SEX", sex).set("NAME", name);
        spread.set("AGE", age).set("CLASS", schoolYear).set("AGEGROUP", ageGroup).set("LO_HI", loHi);
        spread.set("EV0", event).set("Dis0", distance);
        for (const auto& [k, mark] : byMeet) {
            if (k >= kMostMeetsSideBySide) continue;
            spread.set("F" + std::to_string(k), mark.first).set("Std" + std::to_string(k), mark.second);
        }
        spread.add();
    }
    // The count returned is of RMEETI rows, not RSPREAD rows.
    return rows;
}

struct ReportTemplate {
    std::string file;
    std::string title;
};

// The three individual reports share one title. ImprovementLabels, and any value outside the
// enumeration, get the improvement labels template.
ReportTemplate reportTemplate(MeetReport report) {
    const auto individual = GetLocalString(16171, "Individual Meet Results Report");
    switch (report) {
    case MeetReport::IndividualByEvent: return {"TFIResultsEvent.rpt", individual};
    case MeetReport::IndividualByName: return {"TFIResultsName.rpt", individual};
    case MeetReport::IndividualOnePage: return {"TFIResultsName1Page.rpt", individual};
    case MeetReport::Relays: return {"TFRResultsEvent.rpt", GetLocalString(16172, "Relay Meet Results Report")};
    case MeetReport::Both: return {"TFIResultsEventBoth.rpt", GetLocalString(16173, "Meet Results Report")};
    case MeetReport::MultipleMeets: return {"TFIMultiMeet.rpt", GetLocalString(16174, "Results for Multiple Meets")};
    case MeetReport::AwardLabels: return {"TFAwardLabels.rpt", GetLocalString(16175, "Award Labels")};
    case MeetReport::ParticipationLabels:
        return {"TFParticipationLabels.rpt", GetLocalString(16176, "Participation Labels")};
    case MeetReport::ImprovementLabels: break;
    }
    return {"TFImprovementLabels.rpt", GetLocalString(16177, "Improvement Labels")};
}

}  // namespace

std::optional<RunChoice> PrepareMeetResults(Database& teamDb, Database& reportDb, MeetReport report,
                                            const MeetResultsChoice& choice, const Options& options, Date today) {
    std::optional<RunChoice> prepared;
    // The lambda returns whether it succeeded. prepared is set only at its end, so every early
    // return leaves no choice.
    runProcedure("frmMeetReports.PrintMeetResults", [&] {
        std::vector<std::int64_t> onFile;
        // Each chosen meet is looked up; if any is missing, or none were chosen, the report stops
        // with a message.
        for (const auto meet : choice.meets)
            if (teamDb.scalarInt("SELECT MEET FROM MEET WHERE MEET = ?", meet)) onFile.push_back(meet);
        if (onFile.empty() || onFile.size() != choice.meets.size()) {
            showMessage(GetLocalString(16178, "Meet Information not found."));
            return false;
        }
        std::optional<StandardSet> standards;
        if (!choice.standards.empty()) standards = OpenStandards(teamDb, choice.standards);
        // set points into standards, which lives until the lambda returns and so covers every fill
        // call.
        const StandardSet* set = standards ? &*standards : nullptr;
        // The fill functions only add rows, so these tables are emptied first to keep an earlier
        // run's rows out; RSPREAD is cleared inside fillSideBySide.
        for (const auto* table : {"RMEETI", "RMEETR", "RSPLITS"}) emptyScratchTable(reportDb, table);
        std::string meetList;
        int rows = 0;
        if (report == MeetReport::MultipleMeets)
            rows = fillSideBySide(teamDb, reportDb, choice, options, today, set, meetList);
        else {
            if (withIndividuals(report)) rows += fillIndividuals(teamDb, reportDb, report, choice, options, today, set);
            if (withRelays(report))
                rows += fillRelays(teamDb, reportDb, choice, options, today, set, report == MeetReport::Both);
        }
        if (rows == 0) {
            showMessage(GetLocalString(16110, "No data for this report."));
            return false;
        }
        // Splits are added to both tables whichever report ran; intervalSplits chooses interval
        // times over cumulative ones.
        const auto mode = choice.intervalSplits ? SplitMode::Interval : SplitMode::Cumulative;
        AddSplitsToReport(teamDb, reportDb, "RMEETI", mode);
        AddSplitsToReport(teamDb, reportDb, "RMEETR", mode);
        auto [file, title] = reportTemplate(report);
        // The personal-bests suffix goes only on individual-only reports, not on Both or Relays,
        // although the condition applies to every query.
        if (choice.personalBestsOnly && withIndividuals(report) && report != MeetReport::Both)
            title += GetLocalString(16179, " - Personal Bests Only");
        if (choice.session) title += GetLocalString(16180, " - Session: ") + std::to_string(*choice.session);
        const auto textCase = ReportCase::fromOptions(options);
        // Multi-meet reports show the numbered meet list; the others show only the first chosen
        // meet's line.
        SetReportParameters(reportDb,
                            {title, textCase.sortByFlag(), resultTeamLine(teamDb, choice.selection),
                             report == MeetReport::MultipleMeets ? meetList : GetMeetLine(teamDb, choice.meets.front()),
                             "", ""},
                            options);
        RunChoice run;
        run.templateName = file;
        run.title = title;
        prepared = run;
        return true;
    });
    return prepared;
}

}  // namespace sk::reports
