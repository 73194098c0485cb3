#include "core/reports/record_reports.h"

#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/domain/age.h"
#include "core/domain/converted_mark.h"
#include "core/domain/division_store.h"
#include "core/domain/event_codes.h"
#include "core/domain/record_entry.h"
#include "core/domain/record_lists.h"
#include "core/domain/standard_files.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_parameters.h"
#include "core/reports/scratch_table.h"

namespace sk::reports {
namespace {

// The age group a row is printed under, by its list's grouping.
std::string ageGroupText(ListGrouping grouping, int loAge, int hiAge, int bracket, const std::string& division,
                         const std::vector<Division>& divisions) {
    switch (grouping) {
    case ListGrouping::Open: return GetLocalString(13500, "Open");
    case ListGrouping::Division: return division;
    case ListGrouping::Bracket:
        for (const auto& d : divisions)
            if (d.number == bracket) return d.name;
        return std::to_string(bracket);
    case ListGrouping::AgeGroups: break;
    }
    return AgeRangeName(loAge, hiAge);
}

std::string distanceText(std::int32_t distance, int event, const std::string& unit) {
    return distance > 0 ? FormatEventDistance(distance, event, unit) : std::string();
}

}  // namespace

std::optional<RunChoice> RecordReport(Database& teamDb, Database& reportDb, std::int64_t list,
                                      std::optional<int> bracket, const Options& options) {
    const auto recordList = findRecordList(teamDb, list);
    if (!recordList) {
        showMessage(GetLocalString(13590, "Record File not found"));
        return std::nullopt;
    }
    const auto grouping = recordList->grouping().value_or(ListGrouping::Open);
    const auto divisions = loadDivisions(teamDb);
    const auto textCase = ReportCase::fromOptions(options);
    ScratchTable table(reportDb, "RPTRECS", textCase);
    table.clear();
    int count = 0;
    std::string division;
    for (const auto& r : LoadRecords(teamDb, list)) {
        if (bracket && r.bracket != *bracket) continue;
        if (!r.division.empty()) division = r.division;
        table.set("REC", r.record)
            .set("EVENT", eventName(r.event))
            .set("DISTANCE", distanceText(r.distance, r.event, r.eventYm))
            .set("LO_HI", makeLoHi(r.loAge, r.hiAge))
            .set("BRACKET", ageGroupText(grouping, r.loAge, r.hiAge, r.bracket, r.division, divisions))
            .set("AGEGROUP", ageGroupText(grouping, r.loAge, r.hiAge, r.bracket, r.division, divisions))
            .set("SEX", r.sex)
            .set("I_R", r.ir)
            .set("RECTEXT", r.recText)
            .set("RECDATE", r.dateText())
            .set("RECTIME", FormatMark(r.score, r.event, r.markYm) + (r.timing == "H" ? "h" : ""))
            .set("RECCONVT", otherSystemMarkText(r.score, r.markYm, r.timing, r.event, r.distance, options.handTiming()))
            .set("INTEVENT", r.event)
            .set("INTDIST", std::int64_t{r.distance})
            .set("AFFILIATION", r.affiliation)
            .set("RELAYNAMES", r.relayNames)
            .set("EV_SPEC", r.evSpec)
            .set("RECNAME", recordList->descript)
            .add();
        ++count;
    }
    if (count == 0) {
        showMessage(GetLocalString(13591, "No Records in selected Record File."));
        return std::nullopt;
    }
    RunChoice choice;
    choice.templateName = "TFRecords.RPT";
    choice.title = GetLocalString(13592, "RECORDS - ") + recordList->descript +
                   (recordList->indoor() ? GetLocalString(13593, " Indoor") : GetLocalString(13594, " Outdoor"));
    if (grouping == ListGrouping::Division && bracket)
        choice.title += GetLocalString(13595, " for Age Division: ") + division;
    if (grouping == ListGrouping::Bracket && bracket)
        choice.title += GetLocalString(13595, " for Age Division: ") +
                        ageGroupText(grouping, 0, 99, *bracket, {}, divisions);
    SetReportParameters(reportDb, {choice.title, textCase.sortByFlag(), "", "", "", ""}, options);
    return choice;
}

std::optional<RunChoice> StandardsReport(Database& teamDb, Database& reportDb, std::string_view file,
                                         const Options& options) {
    const auto standard = findStandardFile(teamDb, file);
    if (!standard) {
        showMessage(GetLocalString(13579, "Standard File not found"));
        return std::nullopt;
    }
    const auto grouping = standard->grouping().value_or(ListGrouping::Open);
    const auto divisions = loadDivisions(teamDb);
    const auto textCase = ReportCase::fromOptions(options);
    ScratchTable table(reportDb, "RPTTSTD", textCase);
    table.clear();
    const auto rows = LoadStandardRows(teamDb, standard->stdFile);
    for (const auto& r : rows)
        table.set("STANDARD", standard->stdFile)
            .set("EVENT", eventName(r.event))
            .set("DISTANCE", distanceText(r.distance, r.event, r.english))
            .set("LO_AGE", r.loAge)
            .set("HI_AGE", r.hiAge)
            .set("SEX", r.sex)
            .set("I_R", r.ir)
            .set("SCORE", FormatMark(r.score, r.event, r.english))
            .set("AGEGROUP", ageGroupText(grouping, r.loAge, r.hiAge, r.bracket, r.division, divisions))
            .set("ENGLISH", r.english)
            .set("BRACKET", r.bracket)
            .set("EV_SPEC", r.evSpec)
            .add();
    if (rows.empty()) {
        showMessage(GetLocalString(13596, "No Standards in selected Standard File."));
        return std::nullopt;
    }
    RunChoice choice;
    choice.templateName = "TFStandards.RPT";
    choice.title = standard->descript + GetLocalString(13597, " STANDARDS");
    SetReportParameters(reportDb, {choice.title, textCase.sortByFlag(), "", "", "", ""}, options);
    return choice;
}

}  // namespace sk::reports
