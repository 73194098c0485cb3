#include "core/reports/report_parameters.h"

#include "core/app/options.h"
#include "core/app/sex_wording.h"
#include "core/domain/age.h"
#include "core/i18n/local_string.h"
#include "core/reports/scratch_table.h"
#include "core/util/date_text.h"

namespace sk::reports {

void SetReportParameters(Database& reportDb, const ReportParameters& parameters, const Options& options) {
    ScratchTable row(reportDb, "RPTWINSK", ReportCase::fromOptions(options));
    row.clear();
    const auto words = sexWording(options.favSex);
    row.set("rev_date", std::optional<Date>(today()))
        .set("header1", options.line1)
        .set("header2", options.line2)
        .set("DateLine", parameters.dateLine)
        .set("Title", parameters.title)
        .set("GirlSex", words.female)
        .set("BoySex", words.male)
        .set("OpenEvent", AgeRangeName(0, 99))
        .set("SortBy", parameters.sortBy)
        .set("Language", options.language)
        .set("Total1", 0)
        .set("Total2", 0)
        .set("TeamLine", parameters.teamLine)
        .set("MeetLine", parameters.meetLine)
        .set("MiscLine", parameters.miscLine)
        .add();
}

std::string SelectionTeamName(Database& teamDb, const std::optional<std::int64_t>& team) {
    if (!team) return {};
    auto st = teamDb.query("SELECT TName, TCode FROM TEAM WHERE Team = ?", *team);
    if (!st.step()) return {};
    return st.text(0).empty() ? st.text(1) : st.text(0);
}

std::string GetTeamLine(const SelectionLine& selection) {
    std::string line = selection.teamName.empty() ? GetLocalString(12016, "All Teams") : selection.teamName;
    const auto part = [&](const std::string& label, const std::string& value) {
        if (!value.empty()) line += label + value;
    };
    part(GetLocalString(12017, " Group: "), selection.group);
    part(GetLocalString(12018, " Subgroup: "), selection.subGroup);
    part(GetLocalString(12019, " School Year: "), selection.schoolYear);
    part(selection.ageDivision ? GetLocalString(12020, " Age Division: ") : GetLocalString(12021, " Division: "),
         selection.division);
    return line;
}

std::string MeetLine(const std::string& name, std::optional<Date> start, std::optional<Date> end,
                     std::optional<Date> ageUp) {
    std::string line = name;
    if (start) line += " " + mediumDateText(*start);
    if (end && end != start) line += GetLocalString(8621, " to ") + mediumDateText(*end);
    if (ageUp) line += GetLocalString(12022, " [Ageup: ") + mediumDateText(*ageUp) + "]";
    return line;
}

std::string GetMeetLine(Database& teamDb, std::int64_t meet) {
    auto st = teamDb.query("SELECT MNAME, START, \"END\", AGEUP FROM MEET WHERE MEET = ?", meet);
    if (!st.step()) return {};
    return MeetLine(st.text(0), st.date(1), st.date(2), st.date(3));
}

}  // namespace sk::reports
