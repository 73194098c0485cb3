#include "core/reports/athlete_reports.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/app/options.h"
#include "core/db/sql_condition.h"
#include "core/domain/age.h"
#include "core/domain/age_filter.h"
#include "core/domain/age_up.h"
#include "core/reports/scratch_table.h"

namespace sk::reports {
namespace {

// RATHINFO columns copied as they stand, with where each comes from (A athlete, I athlete
// information, T team).
constexpr std::pair<std::string_view, std::string_view> kCopied[] = {
    {"TEAM", "T.TCode"},          {"TEAMID", "A.Team"},           {"SEX", "A.Sex"},
    {"BIRTH", "A.Birth"},         {"CLASS", "A.Class"},           {"ID_NO", "A.ID_NO"},
    {"STATE", "I.State"},         {"MAILTO", "I.MailTo"},         {"ADDR", "I.Addr"},
    {"SECADDR", "I.SecAddr"},     {"CNTRY", "I.Cntry"},           {"EMAIL", "I.EMail"},
    {"MAILTO2", "I.MailTo2"},     {"ADDR2", "I.Addr2"},           {"SECADDR2", "I.SecAddr2"},
    {"CNTRY2", "I.Cntry2"},       {"EMAIL2", "I.EMail2"},         {"DAYP1", "I.DayP1"},
    {"EVEP1", "I.EveP1"},         {"FAXP1", "I.FaxP1"},           {"DAYP2", "I.DayP2"},
    {"EVEP2", "I.EveP2"},         {"FAXP2", "I.FaxP2"},           {"ATHLETE", "A.Athlete"},
    {"INACTIVE", "A.Inactive"},   {"RegDate", "I.RegDate"},       {"PREF", "A.Pref"},
    {"LSC", "T.Region"},          {"TNAME", "T.TName"},           {"MEDCONDITION", "I.MedCondition"},
    {"MEDICATION", "I.Medication"}, {"DOCTORNAME", "I.DoctorName"}, {"DOCTORPHONE", "I.DoctorPhone"},
    {"EMERCONTACT", "I.EmerContact"}, {"EMERPHONE", "I.EmerPhone"}, {"CUSVALUE1", "I.CusValue1"},
    {"CUSVALUE2", "I.CusValue2"}, {"CUSVALUE3", "I.CusValue3"},   {"LAST", "A.Last"},
    {"FIRST", "A.First"},         {"INITIAL", "A.Initial"},       {"CITY", "I.City"},
    {"ZIP", "I.ZIP"},             {"COMP_NO", "A.Comp_No"},       {"CellP1P2", "I.CellP1P2"},
    {"EveP1P2", "I.EveP1P2"},     {"EMail1P2", "I.EMail1P2"},     {"EMail2P2", "I.EMail2P2"},
    {"PrimaryLast", "I.PrimaryLast"}, {"PrimaryFirst1", "I.PrimaryFirst1"}, {"PrimaryFirst2", "I.PrimaryFirst2"},
    {"SecondaryLast", "I.SecondaryLast"}, {"SecondaryFirst1", "I.SecondaryFirst1"},
    {"SecondaryFirst2", "I.SecondaryFirst2"}, {"CellP2P2", "I.CellP2P2"}, {"EveP2P2", "I.EveP2P2"},
    {"CellAthlete", "I.CellAthlete"}, {"EMailAthlete", "I.EMailAthlete"}, {"Middle", "I.Middle"},
    {"CellP1", "I.CellP1"},       {"CellP2", "I.CellP2"},         {"REG2", "A.REG2"},
};

// Read after the copied columns, to build the others from.
constexpr std::array<std::string_view, 11> kRead{"A.\"Group\"", "A.SubGr",     "A.Age",       "I.City2",
                                                 "I.State2",    "I.ZIP2",      "I.CusValue4", "I.CusValue5",
                                                 "I.CusValue6", "I.CusValue7", "I.CusValue8"};

constexpr int copied(std::string_view column) {
    for (std::size_t i = 0; i < std::size(kCopied); ++i)
        if (kCopied[i].first == column) return static_cast<int>(i);
    throw std::logic_error("not a copied column");
}

std::string selectSql(const SqlCondition& where) {
    std::string sql = "SELECT ";
    for (const auto& [column, source] : kCopied) sql += std::string(source) + ", ";
    for (auto source : kRead) sql += std::string(source) + (source == kRead.back() ? "" : ", ");
    sql += " FROM ATHLETE A INNER JOIN TEAM T ON T.Team = A.Team LEFT JOIN ATHINFO I ON I.Athlete = A.Athlete"
           " WHERE 1 = 1" +
           where.sql + " ORDER BY T.TCode, A.Last, A.First, A.Athlete";
    return sql;
}

SqlCondition conditions(const AthleteReportFilter& filter, const Options& options, Date today) {
    SqlCondition where;
    if (filter.team) where.add(" AND A.Team = ?", *filter.team);
    const auto text = [&](std::string_view sql, const std::string& value) {
        if (!value.empty()) where.add(sql, value);
    };
    text(" AND A.\"Group\" = ?", filter.group);
    text(" AND A.SubGr = ?", filter.subGroup);
    text(" AND A.Class = ?", filter.schoolYear);
    text(" AND A.Sex = ?", filter.sex);
    using Status = AthleteReportFilter::Status;
    if (filter.status != Status::Both)
        where.add(" AND COALESCE(A.Inactive, 0) = ?", std::int64_t{filter.status == Status::Inactive});
    if (filter.lowAge || filter.highAge) {
        const auto range = BirthRangeFilter(filter.lowAge.value_or(0), filter.highAge.value_or(99),
                                            DefaultAgeUpDate(options.ageUp(), today), "A.Birth",
                                            noAgeRuleFromOption(options.noAge));
        where.sql += range.sql;
        where.args.insert(where.args.end(), range.args.begin(), range.args.end());
    }
    return where;
}

}  // namespace

std::string CityStateZip(const std::string& city, const std::string& state, const std::string& zip) {
    return joinNonEmpty({city, joinNonEmpty({state, zip}, " ")}, ", ");
}

int GetAthletesForReports(Database& teamDb, Database& reportDb, const AthleteReportFilter& filter,
                          const Options& options, Date today) {
    ScratchTable rows(reportDb, "RATHINFO", ReportCase::fromOptions(options));
    rows.clear();
    const auto where = conditions(filter, options, today);
    auto st = teamDb.prepare(selectSql(where));
    where.bindTo(st);
    const Date ageUp = DefaultAgeUpDate(options.ageUp(), today);
    int count = 0;
    while (st.step()) {
        const auto birth = st.date(copied("BIRTH"));
        if (filter.birthMonth && (!birth || unsigned(birth->month()) != unsigned(*filter.birthMonth))) continue;
        int col = 0;
        for (const auto& [column, source] : kCopied) rows.set(column, st.value(col++));
        const std::string group = st.text(col++), subGroup = st.text(col++);
        const int storedAge = st.integer(col++);
        const std::string city2 = st.text(col++), state2 = st.text(col++), zip2 = st.text(col++);
        rows.set("GROUPCODES", joinNonEmpty({group, subGroup}, "/"))
            .set("NAME", ReportName(st.text(copied("LAST")), st.text(copied("FIRST")), st.text(copied("INITIAL")),
                                    st.text(copied("PREF")), options))
            .set("AGE", birth ? GetAge(birth, ageUp) : storedAge)
            .set("CITYSTZIP", CityStateZip(st.text(copied("CITY")), st.text(copied("STATE")), st.text(copied("ZIP"))))
            .set("CITYSTZIP2", CityStateZip(city2, state2, zip2))
            .set("REG1PROMPT", options.reg1)
            .set("REG2PROMPT", options.reg2);
        for (int i = 1; i <= 8; ++i) {
            const auto n = std::to_string(i);
            rows.set("CUSPROMPT" + n, options.cusPrompt[static_cast<std::size_t>(i - 1)]);
            if (i >= 4) rows.set("CUSVALUE" + n, st.value(col++));
        }
        rows.add();
        ++count;
    }
    return count;
}

}  // namespace sk::reports
