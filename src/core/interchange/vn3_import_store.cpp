/*
 * Writes records read from an interchange file into the database: meets, teams, coaches, athletes
 * with their details, meet events, results and relays. ProcessMeetRec and ProcessTeamRec set the
 * current meet_ and team_. The coach, athlete, result and relay records that follow attach to them
 * and are declined when they are zero. Caches built during the import map file athlete numbers and
 * team codes to database keys and hold meet events, event rows and age groupings, and prepared
 * statements are kept across records. Each Process method sets procedure_ for error reports and
 * returns a reason when it declines a record. Stored results update the summary and collect the
 * athletes and teams to rank again.
 */
#include "core/interchange/vn3_import_store.h"

#include <algorithm>
#include <array>

#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/statement.h"
#include "core/domain/event_codes.h"
#include "core/domain/marks.h"
#include "core/domain/relay_legs.h"
#include "core/i18n/local_string.h"
#include "core/schema/fitted_text.h"
#include "core/util/date_text.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk::vn3 {
namespace {

using schema::fittedText;

// CODE.Type values written here: group, subgroup and school year from athlete records, and region
// from team records.
constexpr int kGroupCode = 0, kSubgroupCode = 1, kSchoolYearCode = 2, kRegionCode = 5;

std::string upperTrimmed(std::string_view text) { return upperCased(trimmed(text)); }

// A file's blank value leaves the stored one: the value, or null for a blank text.
std::optional<std::string> unlessBlank(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

// The ATHINFO columns the detail lines carry, with their members.
struct InfoColumn {
    const char* column;
    // The Athlete string member bound to this column's parameter.
    std::string Athlete::*member;
};
// Both athInfoUpsert and ProcessVN3AthInfo walk this array in order, one to write placeholders and
// one to bind values. Because they share the order, the bind positions line up with the SQL
// columns.
constexpr std::array<InfoColumn, 48> kInfoColumns{{
    {"Addr", &Athlete::Addr},           {"City", &Athlete::City},
    {"State", &Athlete::State},         {"ZIP", &Athlete::ZIP},
    {"Cntry", &Athlete::Cntry},         {"SecAddr", &Athlete::SecAddr},
    {"DayP1", &Athlete::DayP1},         {"EveP1", &Athlete::EveP1},
    {"FaxP1", &Athlete::faxP1},         {"DayP2", &Athlete::DayP2},
    {"City2", &Athlete::City2},         {"State2", &Athlete::State2},
    {"ZIP2", &Athlete::Zip2},           {"Cntry2", &Athlete::Cntry2},
    {"Addr2", &Athlete::Addr2},         {"CusValue1", &Athlete::CusValue1},
    {"CusValue2", &Athlete::CusValue2}, {"CusValue3", &Athlete::CusValue3},
    {"MailTo", &Athlete::Mailto},       {"DoctorName", &Athlete::DoctorName},
    {"DoctorPhone", &Athlete::DoctorPhone}, {"EmerContact", &Athlete::EmerContact},
    {"EmerPhone", &Athlete::EmerPhone}, {"EveP2", &Athlete::EveP2},
    {"FaxP2", &Athlete::FaxP2},         {"EMail", &Athlete::EMail},
    {"EMail2", &Athlete::Email2},       {"MedCondition", &Athlete::MedCondition},
    {"Medication", &Athlete::Medication}, {"SecondaryFirst2", &Athlete::SecondaryFirst2},
    {"PrimaryLast", &Athlete::PrimaryLast}, {"PrimaryFirst1", &Athlete::PrimaryFirst1},
    {"PrimaryFirst2", &Athlete::PrimaryFirst2}, {"SecondaryLast", &Athlete::SecondaryLast},
    {"SecondaryFirst1", &Athlete::SecondaryFirst1}, {"MailTo2", &Athlete::MailTo2},
    {"SecAddr2", &Athlete::SecAddr2},   {"CellP1", &Athlete::CellP1},
    {"EveP1P2", &Athlete::EveP1P2},     {"CellP2", &Athlete::CellP2},
    {"CellP1P2", &Athlete::CellP1P2},   {"EveP2P2", &Athlete::EveP2P2},
    {"EMail1P2", &Athlete::Email1P2},   {"EMail2P2", &Athlete::Email2P2},
    {"CellP2P2", &Athlete::CellP2P2},   {"Middle", &Athlete::Middle},
    {"CellAthlete", &Athlete::CellAthlete}, {"EMailAthlete", &Athlete::EmailAthlete},
}};

// One statement adds the ATHINFO row or, for an athlete that has one, replaces its values by the
// file's values that are not blank.
const std::string& athInfoUpsert() {
    // Built on the first call and kept for the program's life. For the Addr column the update
    // reads "Addr = COALESCE(NULLIF(excluded.Addr, ''), ATHINFO.Addr)", so an empty file value
    // keeps the stored one. Parameters come in this order: athlete key, one per column, then
    // RegDate, which keeps the stored date when the file's is null.
    static const std::string sql = [] {
        std::string columns = "Athlete", values = "?", updates;
        for (const InfoColumn& c : kInfoColumns) {
            columns += std::string(", ") + c.column;
            values += ", ?";
            updates += std::string(updates.empty() ? "" : ", ") + c.column + " = COALESCE(NULLIF(excluded." +
                       c.column + ", ''), ATHINFO." + c.column + ")";
        }
        return "INSERT INTO ATHINFO (" + columns + ", RegDate) VALUES (" + values +
               ", ?) ON CONFLICT(Athlete) DO UPDATE SET " + updates +
               ", RegDate = COALESCE(excluded.RegDate, ATHINFO.RegDate)";
    }();
    return sql;
}

// The code a four-character code becomes for a second team: its first three characters and "$";
// a shorter code takes "$" after it, a five-character code loses its last character for it.
std::string proposedTeamCode(const std::string& code) {
    // Never reached with an empty code, because ProcessTeamRec declines such teams first.
    if (code.size() >= 4) return code.substr(0, code.size() - 1) + "$";
    return code + "$";
}

}  // namespace

// The first character after trimming and upper-casing decides the letter: " b " gives "B", while a
// blank or "2" gives "A".
std::string relayLetter(std::string_view text) {
    const std::string upper = upperTrimmed(text);
    const char letter = upper.empty() ? 'A' : upper.front();
    return std::string(1, letter >= 'A' && letter <= 'Z' ? letter : 'A');
}

// The database, options and summary are held by reference and must outlive the store.
ImportStore::ImportStore(Database& db, const ImportOptions& options, ImportSummary& summary, std::string fileName,
                         bool fromMeetProgram)
    : db_(db), options_(options), summary_(summary), fileName_(std::move(fileName)),
      fromMeetProgram_(fromMeetProgram) {}

// --- meets --------------------------------------------------------------------------------------

NotImported ImportStore::ProcessMeetRec(const Meet& meet) {
    // procedure_ names the running operation for the pass's error report, so it is set first in
    // every Process method.
    procedure_ = "basImpCL.ProcessMeetRec";
    // Reset before any check, so a skipped or declined meet leaves no current meet and its results
    // are declined with the meet's reason.
    meet_ = 0;
    std::string name = fittedText("MEET", "MNAME", meet.mName);
    if (name.empty()) {
        // Counted per store: the second unnamed meet of an import becomes MEET2.
        name = "MEET" + std::to_string(++unnamedMeets_);
        showMessage(GetLocalString(15802, "There is no name for one of the meets you are trying to import.") +
                    "\r\n" + GetLocalString(15803, "It will be given the name MEET") + std::to_string(unnamedMeets_));
    }
    // The substitute date is also the one tested against the import's From and Thru dates.
    Date start = meet.Start.value_or(Date{std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}});
    if (!meet.Start)
        showMessage(GetLocalString(15804, "There is no start date found for meet: ") + name + "\r\n" +
                    GetLocalString(15805,
                                   "It will be given the date of 01/01/2000. You will need to edit the start date."));
    // The bounds are inclusive: a meet starting on either boundary date is imported.
    if (options_.from && start < *options_.from) {
        showMessage(GetLocalString(15806, "Skipping ") + name + GetLocalString(15807, " because From Date:") +
                        slashDateText(*options_.from) + GetLocalString(15808, " > Meet Start Date:") +
                        slashDateText(start),
                    {}, Icon::Information);
        return GetLocalString(15809, "The meet is outside the import's dates.");
    }
    if (options_.thru && start > *options_.thru) {
        showMessage(GetLocalString(15806, "Skipping ") + name + GetLocalString(15810, " because Thru Date:") +
                        slashDateText(*options_.thru) + GetLocalString(15811, " < Meet Start Date:") +
                        slashDateText(start),
                    {}, Icon::Information);
        return GetLocalString(15809, "The meet is outside the import's dates.");
    }
    // A meet with the same name and start date is reused without asking.
    if (const auto same = db_.scalarInt("SELECT MEET FROM MEET WHERE MNAME = ? AND START = ?", name, start)) {
        meet_ = *same;
        return std::nullopt;
    }
    // Otherwise only the lowest-keyed meet on that date is offered. The statement is reset before
    // the question so it is not held open while the dialog waits.
    auto sameDay = db_.query("SELECT MEET, MNAME FROM MEET WHERE START = ? ORDER BY MEET LIMIT 1", start);
    if (sameDay.step()) {
        const std::int64_t key = sameDay.int64(0);
        const std::string existing = sameDay.text(1);
        sameDay.reset();
        const std::string question =
            GetLocalString(15812, "There is already an existing meet with start date of: ") + slashDateText(start) +
            GetLocalString(15813, "  named: ") + existing + "\r\n" +
            GetLocalString(15814, "Would you like to treat this meet, ") + name + GetLocalString(15815, " and ") +
            existing + GetLocalString(15816, " as the same meet?");
        if (ui().ask(question, GetLocalString(15817, "Same Meet"), Buttons::YesNo, Icon::Question) == Answer::Yes) {
            meet_ = key;
            return std::nullopt;
        }
    }
    // A missing end date takes the start date. OUT_DOOR is "I" only for a file value of I;
    // anything else, blank included, stores "O".
    db_.exec("INSERT INTO MEET (MNAME, START, END, AGEUP, LOCATION, AGEGROUPS, MEET_KIND, REMARKS, OUT_DOOR) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             name, start, meet.End.value_or(start), meet.AgeUp, fittedText("MEET", "LOCATION", meet.Location),
             upperCased(fittedText("MEET", "AGEGROUPS", meet.AgeGroups)),
             upperCased(fittedText("MEET", "MEET_KIND", meet.Meet_Kind)), fittedText("MEET", "REMARKS", meet.Remarks),
             upperTrimmed(meet.Out_Door) == "I" ? "I" : "O");
    meet_ = db_.lastInsertId();
    meetsAdded_.insert(meet_);
    ++summary_.meetsAdded;
    return std::nullopt;
}

// Cached per meet as the trimmed upper-case AGEGROUPS value, or empty for an unknown meet.
// GetMeetEvent treats "D" as a meet grouped by divisions.
std::string ImportStore::ageGrouping(std::int64_t meet) {
    auto found = groupings_.find(meet);
    if (found == groupings_.end()) {
        auto st = db_.query("SELECT UPPER(TRIM(COALESCE(AGEGROUPS, ''))) FROM MEET WHERE MEET = ?", meet);
        found = groupings_.emplace(meet, st.step() ? st.text(0) : std::string()).first;
    }
    return found->second;
}

// --- teams and coaches ----------------------------------------------------------------------------

std::int64_t ImportStore::addTeam(const Team& team, const std::string& code) {
    const auto fit = [](std::string_view field, const std::string& text) { return fittedText("TEAM", field, text); };
    // REGION and CONTACT are not part of this insert. They are set by the update that follows,
    // using the new row's key.
    db_.exec("INSERT INTO TEAM (TCode, TName, Short, AltAbbr, MailTo, TAddr, TCity, TState, TZip, TCntry, TType, Day, "
             "Eve, Fax, EMail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             code, fit("TName", team.TName), fit("Short", team.Short), fit("AltAbbr", team.AltAbbr),
             fit("MailTo", team.Mailto), fit("TAddr", team.TAddr), fit("TCity", team.TCity),
             fit("TState", team.TState), fit("TZip", team.TZip), fit("TCntry", team.TCntry), fit("TType", team.TType),
             fit("Day", team.Day), fit("Eve", team.Eve), fit("Fax", team.FAX), fit("EMail", team.EMail));
    const std::int64_t key = db_.lastInsertId();
    const std::string region = upperCased(fit("Region", team.Region));
    db_.exec("UPDATE TEAM SET REGION = ?, CONTACT = ? WHERE TEAM.TEAM = ?", region, fit("Contact", team.Contact), key);
    // A region new to the CODE table is added with the file's region description, or with the code
    // itself when that is blank.
    if (!region.empty()) addCodeWhenMissing(region, kRegionCode, team.RegionDesc);
    ++summary_.teamsAdded;
    return key;
}

// team_ is reset first, so a declined team leaves the coaches and athletes that follow with no
// team.
NotImported ImportStore::ProcessTeamRec(const Team& team) {
    procedure_ = "basImpCL.ProcessTeamRec";
    team_ = 0;
    const std::string code = upperCased(fittedText("TEAM", "TCode", team.TCode));
    if (code.empty()) return GetLocalString(15818, "The team has no code.");
    // A code already settled in this import reuses its key, so the person is asked about a
    // clashing team at most once per code.
    if (const auto known = teams_.find(code); known != teams_.end()) {
        team_ = known->second;
        return std::nullopt;
    }
    const std::string name = fittedText("TEAM", "TName", team.TName);
    // Only the lowest-keyed team with the code is compared. Names match when they agree after
    // trimming and upper-casing, so "Lincoln High " matches "LINCOLN HIGH".
    auto st = db_.query("SELECT Team, TName FROM TEAM WHERE TCode = ? ORDER BY Team LIMIT 1", code);
    if (!st.step()) {
        st.reset();
        team_ = addTeam(team, code);
    } else if (upperTrimmed(st.text(1)) == upperTrimmed(name)) {
        // Same code and same name: the existing team is used.
        team_ = st.int64(0);
    } else {
        const std::int64_t existing = st.int64(0);
        const std::string existingName = st.text(1);
        st.reset();
        // For a stored "ABCD" the proposal is "ABC$".
        const std::string newCode = proposedTeamCode(code);
        // A team made under the proposed code by an earlier import of this team is used again.
        if (const auto earlier =
                db_.scalarInt("SELECT Team FROM TEAM WHERE TCode = ? AND UPPER(TRIM(TName)) = ? ORDER BY Team LIMIT 1",
                              newCode, upperTrimmed(name))) {
            team_ = *earlier;
        } else {
            const std::string question =
                GetLocalString(15819, "Warning:  Team Abbreviation matches, but Team Name does not !") + "\r\n" +
                GetLocalString(15820, "     Team in Import File : ") + code + " - " + name + "\r\n" +
                GetLocalString(15821, "Team already in database : ") + code + " - " + existingName + "\r\n\r\n" +
                GetLocalString(15822, "You can add a new team with modified Abbreviation (") + newCode + ")\r\n" +
                GetLocalString(15823, "Or store these results with the team already in the database. ") + "\r\n\r\n" +
                GetLocalString(15824, "No = Use the team already in the database.") + "\r\n" +
                GetLocalString(15825, "Yes = Create a new team with the abbreviation of ") + newCode + "\r\n\r\n" +
                GetLocalString(15826,
                               "Note: After import, if a new team was created, you can change the team abbreviation.");
            const bool addNew =
                ui().ask(question, GetLocalString(15827, "Same Team"), Buttons::YesNo, Icon::Question) == Answer::Yes;
            // Yes creates the team under the proposed code; No stores the file's records under the
            // team already in the database.
            team_ = addNew ? addTeam(team, newCode) : existing;
        }
    }
    // The answer is cached under the file's code, so later records with that code get the same
    // team.
    teams_.emplace(code, team_);
    return std::nullopt;
}

// Looks up a team by code for relay records, which name their own team. Codes settled in this
// import come from the cache, and an empty code finds nothing. Any other code gives the
// lowest-keyed team with that code, or nothing when none exists.
std::optional<std::int64_t> ImportStore::teamOf(const std::string& code) {
    const std::string key = upperCased(fittedText("TEAM", "TCode", code));
    if (const auto known = teams_.find(key); known != teams_.end()) return known->second;
    if (key.empty()) return std::nullopt;
    return db_.scalarInt("SELECT Team FROM TEAM WHERE TCode = ? ORDER BY Team LIMIT 1", key);
}

NotImported ImportStore::ProcessCoachRec(const Coach& coach) {
    procedure_ = "basImpCL.ProcessCoachRec";
    // A coach attaches to the most recent team record, and is declined when that record set no
    // team.
    if (team_ == 0) return GetLocalString(15828, "The coach's team was not imported.");
    const auto fit = [](std::string_view field, const std::string& text) {
        return fittedText("COACHES", field, text);
    };
    const std::string last = fit("cLastName", coach.cLastName), first = fit("cFirstName", coach.cFirstName);
    // A coach is matched by fitted last name, first name and team. A match has its other fields
    // overwritten; no match inserts a new row.
    const auto key = db_.scalarInt(
        "SELECT Coaches FROM COACHES WHERE cLastName = ? AND cFirstName = ? AND Team = ? ORDER BY Coaches", last,
        first, team_);
    if (key)
        db_.exec("UPDATE COACHES SET CTitle = ?, CPhone = ?, cCell = ?, CEMail = ?, Cert1 = ?, Cert2 = ?, Cert3 = ?, "
                 "Cert4 = ?, Head = ?, PrimaryMale = ?, PrimaryFemale = ?, MaleOnly = ?, FemaleOnly = ?, Export = ? "
                 "WHERE Coaches = ?",
                 fit("CTitle", coach.cTitle), fit("CPhone", coach.cPhone), fit("cCell", coach.cCell),
                 fit("CEMail", coach.cEMail), fit("Cert1", coach.Cert1), fit("Cert2", coach.Cert2),
                 fit("Cert3", coach.Cert3), fit("Cert4", coach.Cert4), coach.Head, coach.PrimaryMale,
                 coach.PrimaryFemale, coach.MaleOnly, coach.FemaleOnly, coach.Export, *key);
    else
        db_.exec("INSERT INTO COACHES (Team, cLastName, cFirstName, CTitle, CPhone, cCell, CEMail, Cert1, Cert2, Cert3, "
                 "Cert4, Head, PrimaryMale, PrimaryFemale, MaleOnly, FemaleOnly, Export) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 team_, last, first, fit("CTitle", coach.cTitle), fit("CPhone", coach.cPhone),
                 fit("cCell", coach.cCell), fit("CEMail", coach.cEMail), fit("Cert1", coach.Cert1),
                 fit("Cert2", coach.Cert2), fit("Cert3", coach.Cert3), fit("Cert4", coach.Cert4), coach.Head,
                 coach.PrimaryMale, coach.PrimaryFemale, coach.MaleOnly, coach.FemaleOnly, coach.Export);
    // Counts updated and added coaches alike.
    ++summary_.coaches;
    return std::nullopt;
}

// --- athletes -------------------------------------------------------------------------------------

std::optional<std::int64_t> ImportStore::GetCurrentAth(const std::string& last, const std::string& first,
                                                       const std::string& initial, const std::string& sex,
                                                       std::int64_t team) {
    procedure_ = "basImpCL.GetCurrentAth";
    // The rows of that last and first name in the order of the index "LastName" (Last, First,
    // Initial). The walk starts at the first row with the initial; without an initial and no row
    // that has none, at the first row of the name.
    auto& st = prepared(athletesByName_, "SELECT Athlete, UPPER(COALESCE(Initial, '')), UPPER(COALESCE(Sex, '')), "
                                         "Team FROM ATHLETE WHERE Last = ? AND First = ? ORDER BY Initial, Athlete");
    // The rows are all read and the statement reset before matching, because the cached statement
    // is shared by every call.
    st.bindAll(last, first);
    const std::string wanted = upperCased(initial);
    bool started = false, anyWithInitial = false;
    struct Row {
        std::int64_t key;
        std::string initial, sex;
        std::int64_t team;
    };
    std::vector<Row> rows;
    while (st.step()) rows.push_back({st.int64(0), st.text(1), st.text(2), st.int64(3)});
    st.reset();
    // With stored initials "", "A" and "B": asking for "B" starts the walk at the "B" row, while
    // asking for "C" finds no such row and returns nothing. Asking for "" when no stored row is
    // blank starts at the first row, so any initial can match.
    for (const Row& row : rows) anyWithInitial = anyWithInitial || row.initial == wanted;
    if (!anyWithInitial && !wanted.empty()) return std::nullopt;
    for (const Row& row : rows) {
        started = started || !anyWithInitial || row.initial == wanted;
        // The first row from the start point with the same sex and team is returned. The stored
        // sex is upper-cased, and the sex is compared as given.
        if (started && row.sex == sex && row.team == team) return row.key;
    }
    return std::nullopt;
}

void ImportStore::addCodeWhenMissing(const std::string& code, int type, const std::string& description) {
    // codes_ remembers every code and type pair tried in this import. A repeat returns at once
    // without touching the database.
    if (code.empty() || !codes_.emplace(code, type).second) return;
    if (db_.scalarInt("SELECT Code FROM CODE WHERE Abbr = ? AND Type = ?", code, type)) return;
    // A blank description stores the code itself as the description.
    const std::string desc = fittedText("CODE", "Desc", description.empty() ? code : description);
    db_.exec("INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES (?, ?, ?)", code, desc, type);
}

void ImportStore::copyCustomLabels(const Athlete& athlete) {
    auto st = db_.query("SELECT COALESCE(TRIM(CusPrompt1), ''), COALESCE(TRIM(CusPrompt2), ''), "
                        "COALESCE(TRIM(CusPrompt3), '') FROM OPTIONS LIMIT 1");
    // The labels are copied only when all three stored prompts are blank; any stored prompt leaves
    // the options untouched.
    if (!st.step() || !st.text(0).empty() || !st.text(1).empty() || !st.text(2).empty()) return;
    st.reset();
    const auto fit = [](std::string_view field, const std::string& text) { return fittedText("OPTIONS", field, text); };
    db_.exec("UPDATE OPTIONS SET CusPrompt1 = ?, CusPrompt2 = ?, CusPrompt3 = ?",
             fit("CusPrompt1", athlete.CusPrompt1), fit("CusPrompt2", athlete.CusPrompt2),
             fit("CusPrompt3", athlete.CusPrompt3));
    labelsCopied_ = true;
}

// Inserts the athlete when found is empty. Otherwise it updates the found row as the options allow
// and returns its key.
std::int64_t ImportStore::writeAthlete(const Athlete& a, std::optional<std::int64_t> found, std::int64_t team) {
    const auto fit = [](std::string_view field, const std::string& text) { return fittedText("ATHLETE", field, text); };
    const std::string group = upperCased(fit("Group", a.Group)), subgroup = upperCased(fit("SubGr", a.SubGr)),
                      year = upperCased(fit("Class", a.Class));
    // The file's competitor number is used only when the option is on and the number is positive.
    // Otherwise it is 0, which is never written over a stored number.
    const long long number = options_.competitorNumbers && a.Comp_No > 0 ? a.Comp_No : 0;
    // Group, subgroup and school-year codes are added to CODE only when these values will actually
    // be stored.
    const bool groups = !found || options_.overwriteGroups;
    if (groups) {
        addCodeWhenMissing(group, kGroupCode, {});
        addCodeWhenMissing(subgroup, kSubgroupCode, {});
        addCodeWhenMissing(year, kSchoolYearCode, {});
    }
    if (!found) {
        prepared(insertAthlete_,
                 "INSERT INTO ATHLETE (Last, First, Initial, Pref, Sex, ID_NO, REG2, REG3, CURR_YR, PREV_YR, Team, "
                 "Birth, Inactive, Comp_No, Class, \"Group\", SubGr, DateClubJoined, DateGroupJoined) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bindAll(fit("Last", a.Last), fit("First", a.First), upperCased(fit("Initial", a.Initial)), fit("Pref", a.Pref),
                 a.Sex, fit("ID_NO", a.id_no), fit("REG2", a.Reg2), fit("REG3", a.Reg3), fit("CURR_YR", a.Curr_Yr),
                 fit("PREV_YR", a.Prev_Yr), team, a.Birth, a.Inactive, number, year, group, subgroup,
                     a.DateClubJoined, a.DateGroupJoined)
            .execute();
        ++summary_.athletesAdded;
        return db_.lastInsertId();
    }
    // The meet-management program's copy of an athlete is never the one to keep: only its
    // competitor number is taken. Our own files replace what they carry when asked to.
    if (options_.overwriteAthletes && !fromMeetProgram_) {
        // unlessBlank turns blank texts into nulls so COALESCE keeps the stored value; Birth and
        // both join dates keep theirs when null. Inactive is always overwritten.
        db_.exec("UPDATE ATHLETE SET Pref = COALESCE(?, Pref), ID_NO = COALESCE(?, ID_NO), REG2 = COALESCE(?, REG2), "
                 "REG3 = COALESCE(?, REG3), CURR_YR = COALESCE(?, CURR_YR), PREV_YR = COALESCE(?, PREV_YR), "
                 "Birth = COALESCE(?, Birth), Inactive = ?, DateClubJoined = COALESCE(?, DateClubJoined), "
                 "DateGroupJoined = COALESCE(?, DateGroupJoined) WHERE Athlete = ?",
                 unlessBlank(fit("Pref", a.Pref)), unlessBlank(fit("ID_NO", a.id_no)), unlessBlank(fit("REG2", a.Reg2)),
                 unlessBlank(fit("REG3", a.Reg3)), unlessBlank(fit("CURR_YR", a.Curr_Yr)),
                 unlessBlank(fit("PREV_YR", a.Prev_Yr)), a.Birth, a.Inactive, a.DateClubJoined, a.DateGroupJoined,
                 *found);
        // athletesUpdated counts only this branch; changes to the groups or competitor number
        // alone are not counted.
        ++summary_.athletesUpdated;
    }
    // Applies to files from the meet-management program as well.
    if (options_.overwriteGroups)
        db_.exec("UPDATE ATHLETE SET Class = COALESCE(?, Class), \"Group\" = COALESCE(?, \"Group\"), "
                 "SubGr = COALESCE(?, SubGr) WHERE Athlete = ?",
                 unlessBlank(year), unlessBlank(group), unlessBlank(subgroup), *found);
    if (number > 0) db_.exec("UPDATE ATHLETE SET Comp_No = ? WHERE Athlete = ?", number, *found);
    return *found;
}

void ImportStore::ProcessVN3AthInfo(std::int64_t key, const Athlete& a, bool isNew) {
    procedure_ = "basImpCL.ProcessVN3AthInfo";
    // An athlete found in the database keeps its details unless the import overwrites athletes.
    if (!isNew && !(options_.overwriteAthletes && !fromMeetProgram_)) return;
    // Parameters are bound from position 1: the athlete key, then each column in array order, then
    // RegDate last.
    auto& st = prepared(athInfo_, athInfoUpsert());
    int at = 0;
    st.bind(++at, key);
    for (const InfoColumn& c : kInfoColumns) st.bind(++at, fittedText("ATHINFO", c.column, a.*c.member));
    st.bind(++at, a.RegDate);
    st.execute();
}

NotImported ImportStore::ProcessAthleteRec(const Athlete& a, bool mayAdd) {
    procedure_ = "basImpCL.ProcessAthleteRec";
    // A roster team set in the options replaces the current team for every athlete.
    const std::int64_t team = options_.rosterTeam != 0 ? options_.rosterTeam : team_;
    if (team == 0) return GetLocalString(15829, "The athlete's team was not imported.");
    const std::string last = fittedText("ATHLETE", "Last", a.Last), first = fittedText("ATHLETE", "First", a.First);
    if (last.empty()) return GetLocalString(15830, "The athlete has no last name.");
    // The custom labels come from the first athlete record that has a team and a last name, and
    // only when athletes are overwritten.
    if (firstAthlete_ && options_.overwriteAthletes) copyCustomLabels(a);
    firstAthlete_ = false;
    const auto found =
        GetCurrentAth(last, first, upperCased(fittedText("ATHLETE", "Initial", a.Initial)), a.Sex, team);
    // Restored because GetCurrentAth set its own name.
    procedure_ = "basImpCL.ProcessAthleteRec";
    // An import that may not add athletes declines those it cannot find.
    if (!found && !mayAdd) return GetLocalString(15866, "The athlete is not in the database.");
    const std::int64_t key = writeAthlete(a, found, team);
    ProcessVN3AthInfo(key, a, !found);
    // Results and relay legs later find this athlete by the file's number. A repeated number keeps
    // the key of the later record.
    athletes_[a.AthleteNo] = key;
    return std::nullopt;
}

std::optional<std::int64_t> ImportStore::athleteOf(int fileNumber) const {
    const auto found = athletes_.find(fileNumber);
    if (found == athletes_.end()) return std::nullopt;
    return found->second;
}

// --- meet events and brackets --------------------------------------------------------------------

int ImportStore::bracketOf(const BracketText& b) {
    // Only the units Y, L and D are accepted; any other unit means no bracket (0).
    const auto unitOk = [](const std::string& unit) { return unit == "Y" || unit == "L" || unit == "D"; };
    if (!unitOk(b.lowUnit) || !unitOk(b.highUnit)) return 0;
    auto st = db_.query("SELECT BRACKET FROM BRACKET WHERE LOW_AGE = ? AND HIGH_AGE = ? AND LOW_YRDAT = ? AND "
                        "HIGH_YRDAT = ? LIMIT 2",
                        b.lowAge, b.highAge, b.lowUnit, b.highUnit);
    std::vector<int> found;
    while (st.step()) found.push_back(st.integer(0));
    // Exactly one matching bracket is reused. LIMIT 2 is enough to tell one match from several,
    // and none or several both add a new bracket.
    if (found.size() == 1) return found.front();
    // The new bracket takes the number after the highest, and its name is the age range, such as
    // "10-12 imported".
    const int number = static_cast<int>(db_.scalarInt("SELECT MAX(BRACKET) AS MAXBRACKET FROM BRACKET").value_or(0)) + 1;
    const std::string name = fittedText("BRACKET", "BRACK_NAME",
                                        std::to_string(b.lowAge) + "-" + std::to_string(b.highAge) + " imported");
    db_.exec("INSERT INTO BRACKET (BRACK_NAME, LOW_YRDAT, HIGH_YRDAT, BRACKET, LOW_AGE, HIGH_AGE, ABBR) "
             "VALUES (?, ?, ?, ?, ?, ?, '')",
             name, b.lowUnit, b.highUnit, number, b.lowAge, b.highAge);
    return number;
}

int ImportStore::bracketOfDivision(int number, const std::string& abbreviation) {
    // The file's bracket number is kept when it has this abbreviation. Otherwise the lowest
    // bracket with the abbreviation is used, or 0 when none has it.
    if (number <= 0 || abbreviation.empty()) return 0;
    if (db_.scalarInt("SELECT BRACKET FROM BRACKET WHERE BRACKET = ? AND ABBR = ?", number, abbreviation)) return number;
    return static_cast<int>(
        db_.scalarInt("SELECT BRACKET FROM BRACKET WHERE ABBR = ? ORDER BY BRACKET LIMIT 1", abbreviation).value_or(0));
}

std::optional<std::int64_t> ImportStore::GetMeetEvent(std::int64_t meet, const EventIdentity& e, bool entries,
                                                      bool add) {
    procedure_ = "basImpCL.GetMeetEvent";
    // In a meet grouped by divisions the bracket identifies the event, and LO_HI and the division
    // are left out. In other meets the reverse holds.
    const bool divisions = ageGrouping(meet) == "D";
    const std::string division = upperCased(fittedText("MTEVENT", "DIVISION", e.division));
    const int bracket = e.bracket ? bracketOf(*e.bracket) : bracketOfDivision(e.bracketNumber, division);
    // The cache key holds the same fields as the look-up, so a hit skips both the query and the
    // insert.
    const auto mapKey = std::make_tuple(meet, entries, e.kind, e.sex, e.distance, e.event, divisions ? 0 : e.loHi,
                                        divisions ? std::string() : division, divisions ? bracket : 0);
    if (const auto known = meetEvents_.find(mapKey); known != meetEvents_.end()) return known->second;

    // Entries live in MTEVENTE and results in MTEVENT; the two are looked up and added in the same
    // way.
    const std::string table = entries ? "MTEVENTE" : "MTEVENT";
    std::string sql = "SELECT MTEVENT FROM " + table +
                      " WHERE DISTANCE = ? AND EVENT = ? AND I_R = ? AND SEX = ? AND MEET = ?";
    std::optional<std::int64_t> found;
    if (!divisions) {
        // A blank division binds "? = ''" so the parameter count stays the same and DIVISION is
        // not tested.
        sql += division.empty() ? " AND ? = ''" : " AND DIVISION = ?";
        found = db_.scalarInt(sql + " AND LO_HI = ? ORDER BY MTEVENT", e.distance, e.event, e.kind, e.sex, meet,
                              division, e.loHi);
    } else {
        sql += bracket == 0 ? " AND ? = 0" : " AND BRACKET = ?";
        found = db_.scalarInt(sql + " ORDER BY MTEVENT", e.distance, e.event, e.kind, e.sex, meet, bracket);
    }
    if (!found && add) {
        // The file's event number, unless another event of the meet has it.
        const std::string mtevx = upperCased(fittedText(table, "MTEVX", e.mtevx));
        int mtev = e.mtev;
        // If the file's number and suffix are taken, for example 12 when the meet's highest number
        // is 30, the event is added as 31.
        if (db_.scalarInt("SELECT MTEVENT FROM " + table + " WHERE MEET = ? AND MTEV = ? AND MTEVX = ?", meet, mtev,
                          mtevx))
            mtev = static_cast<int>(
                db_.scalarInt("SELECT MAX(MTEV) FROM " + table + " WHERE MEET = ?", meet).value_or(0) + 1);
        db_.exec("INSERT INTO " + table +
                     " (MEET, DISTANCE, EVENT, EV_SPEC, SEX, LO_HI, EVENT_YM, MTEV, MTEVX, I_R, AthsInRelay, DIVISION, "
                     "BRACKET) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 meet, e.distance, e.event, fittedText(table, "EV_SPEC", e.evSpec), e.sex, e.loHi,
                 std::string(normalUnit(e.unit)), mtev, mtevx, e.kind,
                 e.kind == "R" ? (e.athsInRelay > 0 ? e.athsInRelay : 4) : 0, division, bracket);
        found = db_.lastInsertId();
        // Lets SaveResult find a new event's results in memory, because the database can hold no
        // earlier ones.
        if (!entries) newEvents_.insert(*found);
        if (!entries && !mtevx.empty()) {
            // A sub-event joins the combined event of its number.
            auto parent = db_.query("SELECT MTEVENT, EVENT FROM MTEVENT WHERE MEET = ? AND MTEV = ? AND MTEVX = '' "
                                    "ORDER BY MTEVENT",
                                    meet, mtev);
            // Only an event with the same number and no suffix that is a combined event becomes
            // the parent.
            if (parent.step() && isCombinedEvent(parent.integer(1))) {
                const std::int64_t combined = parent.int64(0);
                parent.reset();
                db_.exec("UPDATE MTEVENT SET MultiEventID = ? WHERE MTEVENT = ?", combined, *found);
            }
        }
    }
    // Only found keys are cached; a miss is queried again on the next call.
    if (found) meetEvents_.emplace(mapKey, *found);
    return found;
}

// Reads from MTEVENT only, and caches each row by key.
std::optional<ImportStore::MeetEventRow> ImportStore::meetEventRow(std::int64_t key) {
    if (const auto known = eventRows_.find(key); known != eventRows_.end()) return known->second;
    auto st = db_.query("SELECT EVENT, DISTANCE, COALESCE(EV_SPEC, ''), COALESCE(EVENT_YM, '') FROM MTEVENT "
                        "WHERE MTEVENT = ?",
                        key);
    if (!st.step()) return std::nullopt;
    return eventRows_.emplace(key, MeetEventRow{key, st.integer(0), st.integer(1), st.text(2), st.text(3)})
        .first->second;
}

// Prepares the statement the first time a slot is used and resets it on every call. Later calls
// ignore sql, so each slot must always be given the same text.
Statement& ImportStore::prepared(std::optional<Statement>& slot, std::string_view sql) {
    if (!slot) slot.emplace(db_.prepare(sql));
    slot->reset();
    return *slot;
}

// --- results --------------------------------------------------------------------------------------

bool ImportStore::SaveResult(std::int64_t owner, const std::string& kind, const MeetEventRow& event,
                             const ResultValues& r, std::int64_t team) {
    // Stores one result for an athlete, or for a relay when kind is "R". It returns false when a
    // result already stored is kept because results are not replaced, and true when a result is
    // added or replaced.
    procedure_ = "basImpCL.SaveResult";
    // Any round other than P is stored as the final, F.
    const std::string round = upperTrimmed(r.round) == "P" ? "P" : "F";
    const bool newEvent = newEvents_.contains(event.key);
    const auto storedKey = std::make_tuple(owner, kind, event.key, round);
    std::optional<std::int64_t> existing;
    // A result in an event added by this import can only come from this import, so it is looked up
    // in memory rather than in RESULT.
    if (newEvent) {
        if (const auto stored = storedInNewEvents_.find(storedKey); stored != storedInNewEvents_.end())
            existing = stored->second;
    } else {
        auto& find = prepared(findResult_, "SELECT RESULT FROM RESULT WHERE MEET = ? AND ATHLETE = ? AND I_R = ? AND "
                                           "MTEVENT = ? AND F_P = ?");
        find.bindAll(meet_, owner, kind, event.key, round);
        existing = find.step() ? find.optInt(0) : std::nullopt;
        find.reset();
    }
    if (existing && !options_.replaceResults) {
        ++summary_.resultsKept;
        return false;
    }
    // A race is stored in its meet event's unit; a field mark in the unit it was measured in.
    const bool race = markKind(event.event, event.distance) == MarkKind::Time;
    const std::string unit(normalUnit(race && !trimmed(event.unit).empty() ? event.unit : r.unit));
    const bool hasMark = r.special == 0 && r.score != 0;
    // A positive score in an event of distance 0 is stored negated, so 512 becomes -512; zero and
    // negative scores are kept as given.
    const Mark score = hasMark && event.distance == 0 && r.score > 0 ? -r.score : r.score;
    // Any timing other than H is stored as A.
    const std::string timing = upperTrimmed(r.timing) == "H" ? "H" : "A";
    // No comparison key without a mark (a null in the row).
    const Value sortId = hasMark ? Value(std::int64_t{ResultSortKey(score, timing, unit, event.event, event.distance,
                                                                    options().handTiming())})
                                 : Value(Null{});
    // With no mark, either because a special code is set or the score is zero, SORT_ID is stored
    // as null.
    const std::string wind = fittedText("RESULT", "WIND", r.wind);
    // X marks an exhibition result; any other value stores a blank.
    const std::string exhibition = upperTrimmed(r.exhibition) == "X" ? "X" : "";
    if (existing) {
        db_.exec("UPDATE RESULT SET TEAM = ?, EVENT = ?, DISTANCE = ?, EV_SPEC = ?, MARK_YD = ?, SCORE = ?, "
                 "SORT_ID = ?, NT = ?, TIMING = ?, EX = ?, WIND = ?, PLACE = ?, POINTS = ? WHERE RESULT = ?",
                 team, event.event, event.distance, event.evSpec, unit, score, sortId, r.special, timing, exhibition,
                 wind, r.place, r.points, *existing);
        ++summary_.resultsReplaced;
    } else {
        prepared(insertResult_,
                 "INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, MTEVENT, F_P, EVENT, DISTANCE, EV_SPEC, MARK_YD, "
                 "SCORE, SORT_ID, NT, TIMING, EX, WIND, PLACE, POINTS, RANK, TRANK) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)")
            .bindAll(meet_, team, owner, kind, event.key, round, event.event, event.distance, event.evSpec, unit, score,
                     sortId, r.special, timing, exhibition, wind, r.place, r.points)
            .execute();
        // Recorded so a second result for the same owner, event and round in this new event
        // replaces this one instead of adding a duplicate.
        if (newEvent) storedInNewEvents_.emplace(storedKey, db_.lastInsertId());
        ++summary_.resultsAdded;
    }
    // Relays are ranked again by team and individual results by athlete.
    if (kind == "R")
        rankedTeams_.insert(team);
    else
        rankedAthletes_.insert(owner);
    // Each meet is added to the summary once, the first time one of its results is stored.
    if (meetsWithResults_.insert(meet_).second) summary_.meets.push_back(meet_);
    return true;
}

// Stores an athlete's individual result under the current meet and the athlete named by the file's
// number. The meet event is found, or added when missing.
NotImported ImportStore::ProcessVN3EventInfo(const IndividualEvent& line) {
    procedure_ = "basImpCL.ProcessVN3EventInfo";
    if (meet_ == 0) return GetLocalString(15831, "The result's meet was not imported.");
    const auto athlete = athleteOf(line.AthleteNo);
    if (!athlete) return GetLocalString(15832, "The athlete of this result is not in the file.");
    const EventIdentity identity{"I",        eventSexFromFile(line.EventSex), line.DISTANCE, line.EVENT, line.LO_HI,
                                 line.Division, line.Bracket,                line.Ev_Spec,  line.MTEV,  line.MTEVX,
                                 line.Mark_YD,  0};
    const auto key = GetMeetEvent(meet_, identity, false, true);
    const auto event = key ? meetEventRow(*key) : std::nullopt;
    if (!event) return GetLocalString(15833, "The result's event could not be found or added.");
    const std::int64_t team =
        team_ != 0 ? team_ : db_.scalarInt("SELECT Team FROM ATHLETE WHERE Athlete = ?", *athlete).value_or(0);
    bool kept = !SaveResult(*athlete, "I", *event,
                            {line.F_P, line.SCORE, line.Mark_YD, line.Timing, line.Ex, line.Wind, line.NT, line.Place,
                             line.Points},
                            team);
    // Programs that write a second round on the same line: its result is stored as well.
    if (!trimmed(line.F_P2).empty() && (line.SCORE2 != 0 || line.NT2 != 0))
        kept = !SaveResult(*athlete, "I", *event,
                           {line.F_P2, line.SCORE2, line.Mark_YD2, line.Timing2, line.Ex2, line.Wind2, line.NT2,
                            line.Place2, 0},
                           team) || kept;
    // Restored because GetMeetEvent and SaveResult set their own names.
    procedure_ = "basImpCL.ProcessVN3EventInfo";
    if (kept) return GetLocalString(15834, "A result of this athlete in this event is already stored.");
    return std::nullopt;
}

// Reuses the relay of this meet, team, event, distance, sex, level and letter, or adds it with its
// division.
std::int64_t ImportStore::relayTeam(std::int64_t team, const Relay& relay, const std::string& sex,
                                    const std::string& letter) {
    if (const auto found = db_.scalarInt("SELECT RELAY FROM RELAY WHERE MEET = ? AND TEAM = ? AND EVENT = ? AND "
                                         "DISTANCE = ? AND SEX = ? AND LO_HI = ? AND LETTER = ? ORDER BY RELAY",
                                         meet_, team, relay.EVENT, relay.DISTANCE, sex, relay.LO_HI, letter))
        return *found;
    db_.exec("INSERT INTO RELAY (MEET, TEAM, LETTER, EVENT, DISTANCE, SEX, LO_HI, DIVISION) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             meet_, team, letter, relay.EVENT, relay.DISTANCE, sex, relay.LO_HI,
             upperCased(fittedText("RELAY", "DIVISION", relay.Division)));
    ++summary_.relays;
    return db_.lastInsertId();
}

NotImported ImportStore::ProcessRelayRec(const Relay& relay) {
    procedure_ = "basImpCL.ProcessRelayRec";
    if (meet_ == 0) return GetLocalString(15831, "The result's meet was not imported.");
    // The relay's team comes from its own code, not from the current team.
    const auto team = teamOf(relay.TCode);
    if (!team) return GetLocalString(15835, "The relay's team is not in the file.");
    const EventIdentity identity{"R",        eventSexFromFile(relay.EventSex), relay.DISTANCE, relay.EVENT,
                                 relay.LO_HI, relay.Division,                  relay.Bracket,  relay.Ev_Spec,
                                 relay.MTEV, relay.MTEVX,                      relay.Mark_YD,  relay.AthsInRelay};
    const auto key = GetMeetEvent(meet_, identity, false, true);
    const auto event = key ? meetEventRow(*key) : std::nullopt;
    if (!event) return GetLocalString(15833, "The result's event could not be found or added.");
    procedure_ = "basImpCL.ProcessRelayRec";
    const std::string letter = relayLetter(relay.Letter);
    const std::int64_t relayKey = relayTeam(*team, relay, identity.sex, letter);
    const bool stored = SaveResult(relayKey, "R", *event,
                                   {relay.F_P, relay.SCORE, relay.Mark_YD, relay.Timing, relay.Ex, {}, relay.NT,
                                    relay.Place, relay.Points},
                                   *team);
    procedure_ = "basImpCL.ProcessRelayRec";
    // When the result is kept, the legs are not touched.
    if (!stored) return GetLocalString(15836, "This relay's result is already stored.");
    // The runners named on the legs; a leg whose runner the file does not give stays open.
    std::string missing;
    for (const RelayLeg& leg : relay.legs) {
        const auto runner = athleteOf(leg.AthleteNo);
        // A leg out of range or with a runner missing from the file is skipped. The other legs are
        // still written, and the record returns a reason so its lines are logged.
        if (leg.leg < 1 || leg.leg > kRelayLegCount || !runner) {
            missing = GetLocalString(15837, "A runner of this relay is not in the file.");
            continue;
        }
        db_.exec("UPDATE RELAY SET " + relayLegField(leg.leg) + " = ? WHERE RELAY = ?", *runner, relayKey);
    }
    if (!missing.empty()) return missing;
    return std::nullopt;
}

}  // namespace sk::vn3
