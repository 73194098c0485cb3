/*
 * Builds the data of the top marks report in the report database. PrepareTopMarksReport checks the
 * selection, empties every scratch table inside one transaction and reads the marks through
 * GetTopTimes. It then optionally keeps only custom events, thins and sorts the rows, and writes
 * them into RMEETI or RMEETR with fillRows. Meanwhile RecordColumns writes RPTRECS and
 * RPTMULTIRECS rows for the same marks. Splits, the spreadsheet table and the parameter row
 * follow, and the transaction is committed only once every step has succeeded and the printed
 * table has rows.
 */
#include "core/reports/top_marks_report.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>
#include <tuple>

#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/db/transaction.h"
#include "core/domain/event_codes.h"
#include "core/domain/record_lists.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_marks.h"
#include "core/reports/report_meets.h"
#include "core/reports/report_name.h"
#include "core/reports/report_parameters.h"
#include "core/reports/report_relay_legs.h"
#include "core/reports/report_splits.h"
#include "core/reports/report_template.h"
#include "core/reports/scratch_table.h"
#include "core/reports/top_marks_query.h"
#include "core/reports/top_marks_spreadsheet.h"
#include "core/reports/top_marks_thinning.h"
#include "core/reports/top_marks_titles.h"
#include "core/screens/message_lines.h"
#include "core/util/date_text.h"

namespace sk::reports {
namespace {

using S = TopMarksSelection;

// The scratch table the layout prints from.
std::string printedTable(const S& s) {
    // The spreadsheet table applies to individuals only. A record-match report prints from
    // RPTRECS, so its row count decides whether anything is printed even when RMEETI has rows.
    if (s.spreadsheet && !s.relay()) return "RSPREAD";
    if (s.order == S::Order::RecordMatch) return "RPTRECS";
    return s.relay() ? "RMEETR" : "RMEETI";
}

// Checks the template first, then the Since date, then the Until date; the first failure shows its
// message and stops the report.
bool checkSelection(const S& s, const TopMarksTitles& titles) {
    if (!findTemplate(titles.templateName)) {
        showMessage(GetLocalString(15520, "Report file not found"));
        return false;
    }
    if (s.useSince && !s.since) {
        showMessage(GetLocalString(15521, "Please select a Since Date."));
        return false;
    }
    if (s.useUntil && !s.until) {
        showMessage(GetLocalString(15522, "Please select an Until Date."));
        return false;
    }
    return true;
}

// The report event order of the preferences (REPORTORDER): each event's place by code and distance.
std::map<std::pair<int, std::int64_t>, int> customEventOrder(Database& teamDb) {
    std::map<std::pair<int, std::int64_t>, int> order;
    auto st = teamDb.query("SELECT EventNum, EVENT, DISTANCE FROM REPORTORDER ORDER BY EventNum");
    while (st.step()) order.emplace(std::pair{st.integer(1), st.int64(2)}, st.integer(0));
    return order;
}

// Keeps the rows of the custom events, numbered in their order, and, in a list split by the report
// age groups, only the rows that fall in one of them. Without custom events it says how to set
// them up and leaves the rows as they are.
void RemoveAllButCustomAgeGroups(Database& teamDb, std::vector<TopMarkRow>& rows, const S& s) {
    const auto order = customEventOrder(teamDb);
    // With no custom events, every row is kept and its sortOrder stays 0.
    if (order.empty()) {
        showMessage(joinLines({GetLocalString(15523, "No Custom Events Defined"),
                               GetLocalString(15524, "To setup Custom Events and their display order,"),
                               GetLocalString(15525, "click on Set-up form the Main Menu, then"),
                               GetLocalString(15526, "Report Preferences, then Custom Events.")}));
        return;
    }
    // Rows whose event and distance are not custom events are dropped, and the kept rows get their
    // custom place. With an age-group split, rows in the catch-all group (loHi 99 under the 0–99
    // name) are dropped too.
    std::erase_if(rows, [&](TopMarkRow& r) {
        const auto found = order.find({r.event, r.distance});
        if (found == order.end()) return true;
        r.sortOrder = found->second;
        return s.ageSplit == S::AgeSplit::AgeGroups && r.ageGroup.loHi == 99 && r.ageGroup.text == AgeRangeName(0, 99);
    });
}

void thin(std::vector<TopMarkRow>& rows, const S& s) {
    // The one-mark-per-athlete thinning runs before the top-N cut, so the cut works on rows
    // already reduced to one per athlete (per age group for individuals split by age groups).
    if (s.bestOnly) {
        if (s.ageSplit == S::AgeSplit::AgeGroups && !s.relay())
            RemoveAllButOneForEachSwimmerPerAgeGroup(rows);
        else
            RemoveAllButOneForEachSwimmer(rows, s.relay());
    }
    if (!s.everyMark()) {
        ui().status(GetLocalString(15527, "Filtering Marks.  Please Wait..."));
        RemoveExtraTimes(rows, s.topN, s.relay(), s.splitBySex());
    }
}

// The order the rows are written in, which the templates keep within their groups.
void orderRows(std::vector<TopMarkRow>& rows, const S& s) {
    // Sort key: custom place, sex, age group, event, distance, race unit and spec, then the mark
    // (smaller CONVT first), then the earlier meet. With the chronological choice, the negated
    // meet day comes before the mark, so the newest meet comes first. For example, equal CONVT
    // values of 1234 on days 19000 and 19010 order 19000 first, unless the list is chronological.
    const auto byEvent = [&](const TopMarkRow& r) {
        return std::tuple(r.sortOrder, r.sex, r.ageGroup.loHi, r.event, r.distance, r.raceUnit, r.evSpec,
                          s.chronological ? -r.meetDay() : std::int64_t{0}, r.convt, r.meetDay());
    };
    // The by-name order applies to individuals only. Rows are grouped by name, ID and owner, and
    // each athlete's rows follow the event key. The stable sort keeps the read order among rows
    // that tie completely.
    if (s.order == S::Order::ByName && !s.relay())
        std::stable_sort(rows.begin(), rows.end(), [&](const TopMarkRow& a, const TopMarkRow& b) {
            return std::tie(a.last, a.first, a.initial, a.idNo, a.owner) <
                       std::tie(b.last, b.first, b.initial, b.idNo, b.owner) ||
                   (std::tie(a.last, a.first, a.initial, a.idNo, a.owner) ==
                        std::tie(b.last, b.first, b.initial, b.idNo, b.owner) &&
                    byEvent(a) < byEvent(b));
        });
    else
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const TopMarkRow& a, const TopMarkRow& b) { return byEvent(a) < byEvent(b); });
}

RowMark rowMark(const TopMarkRow& r, const ReportMeet& meet, bool relay) {
    RowMark m;
    m.mark = r.score;
    m.unit = r.unit;
    m.timing = r.timing;
    m.event = r.event;
    m.distance = static_cast<std::int32_t>(r.distance);
    m.evSpec = r.evSpec;
    m.sex = r.sex;
    m.outDoor = meet.outDoor;
    m.relay = relay;
    // For relays, the age passed on is the event's LO_HI value rather than an age worked out from
    // a birth date.
    m.age = relay ? r.eventLoHi : r.age;
    m.bracket = r.bracket;
    m.division = r.division;
    return m;
}

std::string competitorName(const TopMarkRow& r, bool relay, const Options& options) {
    // A relay is named by its team name and relay letter.
    if (relay) return joinNonEmpty({r.teamName, r.letter}, " ");
    return ReportName(r.last, r.first, r.initial, r.preferred, options);
}

std::string newDateText(const std::optional<Date>& date) {
    if (!date) return {};
    // The day is padded to two digits and the year written in full after the short month name; a
    // missing date gives empty text.
    return fmt::format("{}-{:02}-{}", shortMonthName(date->month()), unsigned(date->day()), int(date->year()));
}

// The record columns: a RPTRECS row for every mark that equals or beats a record of the chosen
// list (the mark's row notes it in IMPROV), or a RPTMULTIRECS row of every shown list's records for
// each event group.
class RecordColumns {
public:
    RecordColumns(Database& teamDb, Database& reportDb, const S& s, const ReportCase& textCase)
        : teamDb_(teamDb), s_(s), records_(reportDb, "RPTRECS", textCase), multiple_(reportDb, "RPTMULTIRECS", textCase) {
        // The list's description is looked up only when a record list is chosen, and it stays
        // empty if the list is not found.
        if (s.recordList)
            if (const auto list = findRecordList(teamDb, *s.recordList)) listName_ = list->descript;
    }

    // Whether the mark is a record of the chosen list.
    bool add(const TopMarkRow& r, const RowMark& m, const std::string& name, const std::string& meetName,
             const HandTimingAdjustments& adjustments, const RelayLegRows* legs) {
        // Rows of every shown list are written whether or not a single list is chosen, so this
        // runs before the early return.
        if (s_.allRecords) addMultiple(r, m);
        if (!s_.recordList) return false;
        // A mark is a record only when IsRecord finds one; then exactly one RPTRECS row is written
        // for it.
        const auto record = IsRecord(teamDb_, *s_.recordList, recordQuery(m));
        if (!record) return false;
        records_.set("REC", *s_.recordList)
            .set("EVENT", eventName(r.event))
            .set("DISTANCE", distanceText(m))
            .set("LO_HI", makeLoHi(record->loAge, record->hiAge))
            .set("BRACKET", r.ageGroup.text)
            .set("AGEGROUP", r.ageGroup.text)
            .set("SEX", r.sex)
            .set("I_R", m.relay ? "R" : "I")
            .set("RECTEXT", record->recText)
            .set("RECDATE", record->dateText())
            .set("RECTIME", FormatMark(record->score, record->event, record->markYm) + (record->timing == "H" ? "h" : ""))
            .set("RECCONVT", convertedMarkText({.mark = record->score, .unit = record->markYm, .timing = record->timing,
                                                .event = record->event, .distance = record->distance},
                                               adjustments))
            .set("NEWTEXT", name + GetLocalString(15528, " at ") + meetName)
            .set("NEWDATE", newDateText(r.meetStart))
            .set("NEWTIME", markText(m))
            .set("NEWCONVT", convertedMarkText(m, adjustments))
            .set("INTEVENT", r.event)
            .set("INTDIST", r.distance)
            .set("AFFILIATION", record->affiliation)
            .set("RELAYNAMES", record->relayNames)
            .set("EV_SPEC", r.evSpec)
            .set("NEWAFFILIATION", r.teamName)
            .set("NEWRELAYNAMES", legs ? relayNamesText(*legs) : std::string())
            .set("ATHLETE", r.owner)
            .set("RECNAME", listName_)
            .add();
        return true;
    }

private:
    void addMultiple(const TopMarkRow& r, const RowMark& m) {
        const auto key = std::tuple(r.sex, r.ageGroup.text, r.event, r.distance, r.evSpec, m.relay, m.outDoor);
        // Only the first mark of each sex, age group, event, distance, spec, relay and indoor or
        // outdoor group writes a row; later marks of the same group return here.
        if (!groups_.insert(key).second) return;
        const auto texts = LoadMultipleRecords(teamDb_, recordQuery(m));
        multiple_.set("SEX", r.sex)
            .set("AGEGROUP", r.ageGroup.text)
            .set("INTEVENT", r.event)
            .set("INTDIST", r.distance)
            .set("EV_SPEC", r.evSpec)
            .set("I_R", m.relay ? "R" : "I")
            .set("IN_OUT", m.outDoor);
        // At most kMostRecordLists texts fill RECTEXT1, RECTEXT2 and so on; any further texts are
        // not written.
        for (std::size_t i = 0; i < texts.size() && i < kMostRecordLists; ++i)
            multiple_.set("RECTEXT" + std::to_string(i + 1), texts[i]);
        multiple_.add();
    }

    Database& teamDb_;
    const S& s_;
    ScratchTable records_, multiple_;
    std::string listName_;
    std::set<std::tuple<std::string, std::string, int, std::int64_t, std::string, bool, std::string>> groups_;
};

// Writes one RMEETI or RMEETR row per thinned row, in the sorted order, looking each row's meet up
// once through ReportMeets.
void fillRows(Database& teamDb, Database& reportDb, const std::vector<TopMarkRow>& rows, const S& s,
              const Options& options, Date today, const ReportCase& textCase) {
    const bool relay = s.relay();
    ScratchTable table(reportDb, relay ? "RMEETR" : "RMEETI", textCase);
    ReportMeets meets(teamDb, options.ageUp(), today);
    RecordColumns records(teamDb, reportDb, s, textCase);
    // Standards are opened only when chosen. Without them, MISC holds the wind reading; with them,
    // it holds the standard the mark meets.
    const auto standards = s.standards.empty() ? StandardSet{} : OpenStandards(teamDb, s.standards);
    const auto adjustments = options.handTiming();
    for (const auto& r : rows) {
        const ReportMeet& meet = meets.get(r.meet);
        const RowMark m = rowMark(r, meet, relay);
        const std::string name = competitorName(r, relay, options);
        std::optional<RelayLegRows> legs;
        // A relay's legs are loaded once, at its meet's age date, and serve both the record row's
        // relay names and the leg columns below.
        if (relay) legs = loadRelayLegs(teamDb, r.owner, meet.agesCountOn, options);
        // The record rows are written before the main row so that IMPROV can note "Record" on the
        // mark's own row.
        const bool record = records.add(r, m, name, meet.name, adjustments, legs ? &*legs : nullptr);
        const std::string misc = s.standards.empty() ? r.wind : GetStandard(standards, standardQuery(m));
        table.set("MEET", meet.name)
            .set("MEETSTART", meet.start)
            .set("MEETEND", meet.end)
            .set("MEETID", r.meet)
            .set("IN_OUT", meet.outDoor)
            .set("EVENT", eventName(r.event))
            .set("DISTANCE", distanceText(m))
            .set("INTEVENT", r.event)
            .set("INTDIST", r.distance)
            .set("EV_SPEC", r.evSpec)
            .set("EVENTSEX", r.eventSex)
            .set("MTEV", std::to_string(r.meetEventNumber))
            .set("TEAMID", r.team)
            .set("TEAMCODE", r.teamCode)
            .set("TEAM", r.teamName)
            .set("LO_HI", r.ageGroup.loHi)
            .set("AGEGROUP", r.ageGroup.text)
            .set("SEX", r.sex)
            .set("AGE", r.age)
            .set("SCORE", markText(m))
            .set("CONVERTED", convertedMarkText(m, adjustments))
            .set("CONVT", std::int64_t{r.convt})
            .set("F_P", r.round)
            .set("EX", r.ex)
            .set("SPLIT", s.splits ? r.splitKey : 0)
            .set("PLACE", r.place)
            .set("POINTS", static_cast<double>(r.points) / 100.0)
            .set("MISC", misc)
            .set("IMPROV", record ? GetLocalString(15529, "Record") : std::string())
            .set("I_R", r.kind)
            .set("ATHLETE", r.owner)
            .set("NAME", name)
            .set("LETTER", r.letter);
        if (relay) {
            // For every relay row, legs was loaded above, so dereferencing it here is always
            // valid.
            setRelayLegColumns(table, *legs);
        } else {
            table.set("LAST", r.last)
                .set("FIRST", r.first)
                .set("INITIAL", r.initial)
                .set("ID_NO", r.idNo)
                .set("BIRTH", r.birth)
                .set("GROUP", r.group)
                .set("SUBGR", r.subGroup)
                .set("CLASS", r.schoolYear)
                .set("INACTIVE", r.inactive)
                .set("COMP_NO", r.compNo)
                .set("DIVISION", r.division)
                .set("MEETTYPE", meet.type)
                .set("TEAMTYPE", r.teamType)
                .set("SORTORDER", r.sortOrder);
        }
        table.add();
    }
}

}  // namespace

std::optional<RunChoice> PrepareTopMarksReport(Database& teamDb, Database& reportDb, TopMarksSelection s,
                                               const Options& options, Date today, TopMarksPath path) {
    // A meet name is looked up only when one meet is chosen; it feeds the titles and the flags
    // line.
    const std::string meetName = s.meet ? ReportMeets(teamDb, options.ageUp(), today).get(*s.meet).name : "";
    const auto titles = GetTTReportTitles(s, meetName);
    if (!checkSelection(s, titles)) return std::nullopt;
    // Asks only when more than one mark per event would be listed. A No answer turns bestOnly off
    // for this run only, since the selection was passed by value.
    if (s.bestOnly && s.topN > 1)
        s.bestOnly = askYesNo(s.relay() ? GetLocalString(15530, "Show only Fastest Relay for Each Team?")
                                        : GetLocalString(15531, "Show only Best Mark for Each Athlete for each Event?"));

    ui().status(GetLocalString(15532, "Building Report.  Please Wait..."));
    const auto textCase = ReportCase::fromOptions(options);
    // The scratch tables are written in one transaction: row by row they would each wait for the disk.
    Transaction scratch(reportDb);
    // Every scratch table is emptied, including those this run does not write, so no rows of an
    // earlier report can be printed.
    for (const auto* table : {"RMEETI", "RMEETR", "RSPLITS", "RPTRECS", "RPTMULTIRECS", "RSPREAD"})
        emptyScratchTable(reportDb, table);
    // LoadAll always reads every matching mark, without any rank condition.
    const RankPath rankPath = path == TopMarksPath::Fastest ? fastPathFor(s) : RankPath::None;
    auto rows = GetTopTimes(teamDb, s, rankPath, options, today);
    // This first check catches an empty read; the check against the printed table below catches
    // rows removed by thinning or custom events, and a record table left empty.
    if (rows.empty()) {
        showMessage(GetLocalString(15533, "No results to report."));
        return std::nullopt;
    }
    if (s.customOrder) RemoveAllButCustomAgeGroups(teamDb, rows, s);
    thin(rows, s);
    orderRows(rows, s);
    fillRows(teamDb, reportDb, rows, s, options, today, textCase);
    if (s.splits)
        AddSplitsToReport(teamDb, reportDb, s.relay() ? "RMEETR" : "RMEETI",
                          s.intervalSplits ? SplitMode::Interval : SplitMode::Cumulative);
    if (s.spreadsheet && !s.relay()) LoadReportTableSpreadSheet(reportDb, textCase, !s.standards.empty());
    if (reportDb.scalarInt("SELECT count(*) FROM " + quoteName(printedTable(s))).value_or(0) == 0) {
        showMessage(GetLocalString(15534, "No Results to Report."));
        return std::nullopt;
    }

    const SelectionLine selection{SelectionTeamName(teamDb, s.team), s.group, s.subGroup, s.schoolYear,
                                  s.ageSplit == S::AgeSplit::Division ? s.division : std::string(), false};
    SetReportParameters(reportDb,
                        {titles.title, topMarksFlags(s, textCase.upper, meetName), GetTeamLine(selection),
                         s.meet ? GetMeetLine(teamDb, *s.meet) : std::string(), "", titles.dateLine},
                        options);
    // Every earlier return leaves this transaction uncommitted, so the scratch tables are
    // committed only with a complete report.
    scratch.commit();
    RunChoice choice;
    choice.templateName = titles.templateName;
    choice.title = titles.title;
    return choice;
}

}  // namespace sk::reports
