/*
 * Prepares the code table report and the athlete list reports for printing. Each function fills
 * its scratch table in the report database. When nothing is found it shows a message and returns
 * no choice. Otherwise it writes the parameter row with the title and text-case flag and returns
 * the template name and title for the caller to run.
 */
#include "core/reports/list_reports.h"

#include "core/app/options.h"
#include "core/app/sex_wording.h"
#include "core/app/ui.h"
#include "core/domain/age.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_parameters.h"
#include "core/reports/report_team.h"
#include "core/reports/scratch_table.h"
#include "core/util/date_text.h"

namespace sk::reports {
namespace {

struct ListTemplate {
    std::string_view templateName;
    std::string title;
};

// Contacts, and any value outside the enumeration, fall through to the contacts template.
ListTemplate listTemplate(AthleteList list) {
    switch (list) {
    case AthleteList::Roster: return {"TFRoster.rpt", GetLocalString(12040, "Team Roster")};
    case AthleteList::Labels: return {"TFLabels.rpt", GetLocalString(12041, "Athlete Mailing Labels")};
    case AthleteList::Contacts: break;
    }
    return {"TFContacts.rpt", GetLocalString(12042, "Emergency and Medical Contacts")};
}

// The choices of the form that the selection line does not name: sex, ages, active or inactive
// athletes, birth month.
std::string filterLine(const AthleteReportFilter& filter, const Options& options) {
    std::string line;
    // Parts are joined with two spaces, with none before the first. For example, sex "F" and low
    // age 10 give the female wording, two spaces, then "Ages: " with the range name of 10 to 99,
    // because a missing bound becomes 0 or 99.
    const auto add = [&](const std::string& part) { line += (line.empty() ? "" : "  ") + part; };
    // An empty sex means both sexes and adds nothing; any sex other than "F" gets the male
    // wording.
    if (!filter.sex.empty()) {
        const auto words = sexWording(options.favSex);
        add(filter.sex == "F" ? words.female : words.male);
    }
    if (filter.lowAge || filter.highAge)
        add(GetLocalString(12043, "Ages: ") + AgeRangeName(filter.lowAge.value_or(0), filter.highAge.value_or(99)));
    using Status = AthleteReportFilter::Status;
    // Active-only status adds no part.
    if (filter.status == Status::Inactive) add(GetLocalString(12044, "Inactive athletes"));
    if (filter.status == Status::Both) add(GetLocalString(12045, "Active and inactive athletes"));
    if (filter.birthMonth)
        add(GetLocalString(12046, "Born in ") + shortMonthName(std::chrono::month(unsigned(*filter.birthMonth))));
    return line;
}

}  // namespace

// The CODE scratch table is emptied first so no earlier rows remain. Rows are counted as they are
// copied, and an empty CODE table ends with a message and no choice.
std::optional<RunChoice> PrepareCodesReport(Database& teamDb, Database& reportDb, const Options& options) {
    const auto textCase = ReportCase::fromOptions(options);
    ScratchTable codes(reportDb, "CODE", textCase);
    codes.clear();
    int count = 0;
    auto st = teamDb.query("SELECT Abbr, \"Desc\", Type FROM CODE ORDER BY Type, Abbr");
    while (st.step()) {
        codes.set("Abbr", st.value(0)).set("Desc", st.value(1)).set("Type", st.value(2)).add();
        ++count;
    }
    if (count == 0) {
        showMessage(GetLocalString(12032, "No codes to report"));
        return std::nullopt;
    }
    RunChoice choice;
    choice.templateName = "TFCodes.RPT";
    choice.title = GetLocalString(12033, "Codes Report");
    // Only the title and sort-by flag are set; the four text lines stay empty.
    SetReportParameters(reportDb, {choice.title, textCase.sortByFlag(), "", "", "", ""}, options);
    return choice;
}

std::optional<RunChoice> PrepareAthleteList(AthleteList list, Database& teamDb, Database& reportDb,
                                            const AthleteReportFilter& filter, const Options& options, Date today) {
    // GetAthletesForReports fills the report tables and returns how many athletes it chose; zero
    // stops here.
    if (GetAthletesForReports(teamDb, reportDb, filter, options, today) == 0) {
        showMessage(GetLocalString(12047, "No athletes to report"));
        return std::nullopt;
    }
    const auto [templateName, title] = listTemplate(list);
    // The selection line names the team, group, subgroup and class; the filter line below it
    // carries the remaining choices.
    const SelectionLine selection{SelectionTeamName(teamDb, filter.team), filter.group, filter.subGroup,
                                  filter.schoolYear, {}, false};
    SetReportParameters(reportDb,
                        {title, ReportCase::fromOptions(options).sortByFlag(), GetTeamLine(selection), "",
                         filterLine(filter, options), ""},
                        options);
    RunChoice choice;
    choice.templateName = templateName;
    choice.title = title;
    return choice;
}

}  // namespace sk::reports
