#include "core/reports/custom_reports.h"

#include <algorithm>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"

namespace sk::reports {
namespace {

using S = TopMarksSelection;
constexpr std::int64_t kTopMarks = 1;

int eventChoice(const S& s) {
    switch (s.events) {
    case S::Events::One: return s.event;
    case S::Events::Running: return -1;
    case S::Events::Field: return -2;
    case S::Events::All: break;
    }
    return 0;
}

int sexChoice(const std::string& sex) { return sex == "M" ? 1 : sex == "F" ? 2 : 0; }

}  // namespace

bool SaveCustomReport(Database& teamDb, const std::string& name, const S& s) {
    if (name.empty()) {
        showMessage(GetLocalString(15550, "Please enter a name for the custom report."));
        return false;
    }
    const bool saved = runProcedure("frmTopTimes.SaveCustomReport", [&] {
        Transaction transaction(teamDb);
        teamDb.exec("DELETE FROM CUSTOMRPTS WHERE Name = ? AND Type = ?", name, kTopMarks);
        teamDb.exec(
            "INSERT INTO CUSTOMRPTS (Name, Type, Team, \"Group\", SubGr, Class, SortBy, Sex, Prelim, Splits, theEvent, "
            "Distance, I_R, chkIncRelayLO, chkStandards, chkInactive, chkSince, SinceDate, LabelIndex, chkUntil, "
            "UntilDate, chkRecords, RecName, chkNamesOnly, chkNewStd, Grouping, AgeGroups, MeetType, TopN, "
            "chkChronological, chkActual, chkBest, StdName, Designator, ColIndex, chkGoals) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            name, kTopMarks, s.team.value_or(0), s.group, s.subGroup, s.schoolYear, static_cast<int>(s.order),
            sexChoice(s.sex), static_cast<int>(s.distanceMatch), s.splits ? (s.intervalSplits ? 2 : 1) : 0,
            eventChoice(s), s.distance ? std::to_string(*s.distance) : std::string(), static_cast<int>(s.kind),
            s.kind == S::Kind::IncludingRelayLegs, !s.standards.empty(), s.inactive, s.useSince, s.since,
            static_cast<int>(s.wind), s.useUntil, s.until, s.recordList.has_value(),
            s.recordList ? std::to_string(*s.recordList) : std::string(), s.namesOnly, s.allRecords,
            static_cast<int>(s.ageSplit), s.bracket, s.meetType, s.topN, s.chronological, s.points, s.bestOnly ? 1 : 0,
            s.standards, s.division, s.columns, s.goals);
        transaction.commit();
        return true;
    });
    announceIf(saved, "CUSTOMRPTS");
    return saved;
}

std::vector<std::string> CustomReportNames(Database& teamDb) {
    std::vector<std::string> names;
    auto st = teamDb.query("SELECT DISTINCT Name FROM CUSTOMRPTS WHERE Type = ? ORDER BY Name", kTopMarks);
    while (st.step()) names.push_back(st.text(0));
    return names;
}

std::optional<S> LoadCustomReport(Database& teamDb, const std::string& name) {
    auto st = teamDb.query(
        "SELECT Team, \"Group\", SubGr, Class, SortBy, Sex, Prelim, Splits, theEvent, Distance, I_R, chkStandards, "
        "chkInactive, chkSince, SinceDate, LabelIndex, chkUntil, UntilDate, chkRecords, RecName, chkNamesOnly, "
        "chkNewStd, Grouping, AgeGroups, MeetType, TopN, chkChronological, chkActual, chkBest, StdName, Designator, "
        "ColIndex, chkGoals FROM CUSTOMRPTS WHERE Name = ? AND Type = ?",
        name, kTopMarks);
    if (!st.step()) return std::nullopt;
    S s;
    int c = 0;
    if (const auto team = st.int64(c++); team > 0) s.team = team;
    s.group = st.text(c++);
    s.subGroup = st.text(c++);
    s.schoolYear = st.text(c++);
    s.order = static_cast<S::Order>(std::clamp(st.integer(c++), 0, 3));
    const int sex = st.integer(c++);
    s.sex = sex == 1 ? "M" : sex == 2 ? "F" : "";
    s.distanceMatch = static_cast<S::DistanceMatch>(std::clamp(st.integer(c++), 0, 2));
    const int splits = st.integer(c++);
    s.splits = splits > 0;
    s.intervalSplits = splits == 2;
    const int event = st.integer(c++);
    s.events = event > 0 ? S::Events::One : event == -1 ? S::Events::Running : event == -2 ? S::Events::Field : S::Events::All;
    s.event = std::max(event, 0);
    if (const auto distance = st.text(c++); !distance.empty()) s.distance = std::stoll(distance);
    s.kind = static_cast<S::Kind>(std::clamp(st.integer(c++), 0, 3));
    const bool standards = st.boolean(c++);
    s.inactive = st.boolean(c++);
    s.useSince = st.boolean(c++);
    s.since = st.date(c++);
    s.wind = static_cast<S::Wind>(std::clamp(st.integer(c++), 0, 2));
    s.useUntil = st.boolean(c++);
    s.until = st.date(c++);
    const bool records = st.boolean(c++);
    if (const auto list = st.text(c++); records && !list.empty()) s.recordList = std::stoll(list);
    s.namesOnly = st.boolean(c++);
    s.allRecords = st.boolean(c++);
    s.ageSplit = static_cast<S::AgeSplit>(std::clamp(st.integer(c++), 0, 3));
    s.bracket = st.integer(c++);
    s.meetType = st.text(c++);
    s.topN = st.integer(c++);
    s.chronological = st.boolean(c++);
    s.points = st.boolean(c++);
    s.bestOnly = st.integer(c++) != 0;
    const std::string standardFile = st.text(c++);
    if (standards) s.standards = standardFile;
    s.division = st.text(c++);
    s.columns = std::clamp(st.integer(c++), 1, 3);
    s.goals = st.boolean(c++);
    return s;
}

bool DeleteCustomReport(Database& teamDb, const std::string& name) {
    const bool removed = teamDb.exec("DELETE FROM CUSTOMRPTS WHERE Name = ? AND Type = ?", name, kTopMarks) > 0;
    announceIf(removed, "CUSTOMRPTS");
    return removed;
}

}  // namespace sk::reports
