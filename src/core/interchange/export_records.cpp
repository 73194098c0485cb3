#include "core/interchange/export_records.h"

#include "core/app/options.h"
#include "core/db/database.h"
#include "core/db/statement.h"
#include "core/domain/age.h"
#include "core/interchange/vn3_writers.h"

namespace sk::vn3 {
namespace {

// Reads the columns of one row by name.
struct Row {
    Statement& st;
    std::string text(std::string_view name) const { return st.text(st.column(name)); }
    int integer(std::string_view name) const { return st.integer(st.column(name)); }
    bool flag(std::string_view name) const { return st.boolean(st.column(name)); }
    std::optional<Date> date(std::string_view name) const { return st.date(st.column(name)); }
};

}  // namespace

int AthleteNumbers::numberOf(std::int64_t athlete) {
    const auto [found, added] = numbers_.try_emplace(athlete, static_cast<int>(numbers_.size()) + 1);
    return found->second;
}

std::optional<Meet> meetRecord(Database& db, std::int64_t meet) {
    auto st = db.query("SELECT MNAME, LOCATION, START, END, AGEGROUPS, AGEUP, MEET_KIND, REMARKS, OUT_DOOR "
                       "FROM MEET WHERE MEET = ?",
                       meet);
    if (!st.step()) return std::nullopt;
    const Row row{st};
    return Meet{row.text("MNAME"),     row.text("LOCATION"),  row.date("START"),
                row.date("END"),       row.text("AGEGROUPS"), row.date("AGEUP"),
                row.text("MEET_KIND"), row.text("REMARKS"),   row.text("OUT_DOOR")};
}

std::vector<Coach> teamCoaches(Database& db, std::int64_t team) {
    // Booleans hold 1 for yes: descending puts the primary coaches first.
    auto st = db.query("SELECT cLastName, cFirstName, CTitle, CPhone, cCell, PrimaryMale, PrimaryFemale, FemaleOnly, "
                       "MaleOnly, Export, CEMail, Cert1, Cert2, Cert3, Cert4 FROM COACHES "
                       "WHERE Team = ? AND Export <> 0 "
                       "ORDER BY PrimaryMale DESC, PrimaryFemale DESC, cLastName, cFirstName, Coaches",
                       team);
    std::vector<Coach> coaches;
    while (st.step()) {
        const Row row{st};
        Coach coach;
        coach.cLastName = row.text("cLastName");
        coach.cFirstName = row.text("cFirstName");
        coach.cTitle = row.text("CTitle");
        coach.cPhone = row.text("CPhone");
        coach.cCell = row.text("cCell");
        coach.PrimaryMale = row.flag("PrimaryMale");
        coach.PrimaryFemale = row.flag("PrimaryFemale");
        coach.Head = coach.PrimaryMale && coach.PrimaryFemale;
        coach.FemaleOnly = row.flag("FemaleOnly");
        coach.MaleOnly = row.flag("MaleOnly");
        coach.Export = row.flag("Export");
        coach.cEMail = row.text("CEMail");
        coach.Cert1 = row.text("Cert1");
        coach.Cert2 = row.text("Cert2");
        coach.Cert3 = row.text("Cert3");
        coach.Cert4 = row.text("Cert4");
        coaches.push_back(std::move(coach));
    }
    return coaches;
}

Team teamRecord(Database& db, std::int64_t team) {
    Team record;
    auto st = db.query("SELECT T.TCode, T.TName, T.Short, T.AltAbbr, T.MailTo, T.TAddr, T.TCity, T.TState, T.TZip, "
                       "T.TCntry, T.TType, T.Day, T.Eve, T.Fax, T.EMail, T.Region, T.Contact, "
                       "(SELECT C.\"Desc\" FROM CODE C WHERE C.Type = 5 AND C.Abbr = TRIM(T.Region) "
                       "AND TRIM(T.Region) <> '') AS RegionDesc FROM TEAM T WHERE T.Team = ?",
                       team);
    if (!st.step()) return record;
    const Row row{st};
    record.TCode = row.text("TCode");
    record.TName = row.text("TName");
    record.Short = row.text("Short");
    record.AltAbbr = row.text("AltAbbr");
    record.Mailto = row.text("MailTo");
    record.TAddr = row.text("TAddr");
    record.TCity = row.text("TCity");
    record.TState = row.text("TState");
    record.TZip = row.text("TZip");
    record.TCntry = row.text("TCntry");
    record.TType = row.text("TType");
    record.Day = row.text("Day");
    record.Eve = row.text("Eve");
    record.FAX = row.text("Fax");
    record.EMail = row.text("EMail");
    record.Region = row.text("Region");
    record.RegionDesc = row.text("RegionDesc");
    record.Contact = row.text("Contact");
    for (const Coach& coach : teamCoaches(db, team)) record.CoachNames.push_back(VN3CoachName(coach));
    return record;
}

std::optional<Athlete> athleteRecord(Database& db, std::int64_t athlete, int number) {
    auto st = db.query(
        "SELECT A.Sex, A.Last, A.First, A.Initial, A.ID_NO, A.Comp_No, A.Birth, A.Class, A.\"Group\", A.SubGr, "
        "A.Inactive, A.Pref, A.REG2, A.REG3, A.PREV_YR, A.CURR_YR, A.DateClubJoined, A.DateGroupJoined, "
        "I.City, I.State, I.Addr, I.SecAddr, I.ZIP, I.Cntry, I.DayP1, I.EveP1, I.FaxP1, I.DayP2, I.RegDate, "
        "I.City2, I.State2, I.ZIP2, I.Cntry2, I.Addr2, I.CusValue1, I.CusValue2, I.CusValue3, I.MailTo, "
        "I.DoctorName, I.DoctorPhone, I.EmerContact, I.EmerPhone, I.EveP2, I.FaxP2, I.EMail, I.EMail2, "
        "I.MedCondition, I.Medication, I.SecondaryFirst2, I.PrimaryLast, I.PrimaryFirst1, I.PrimaryFirst2, "
        "I.SecondaryLast, I.SecondaryFirst1, I.MailTo2, I.SecAddr2, I.CellP1, I.EveP1P2, I.CellP2, I.CellP1P2, "
        "I.EveP2P2, I.EMail1P2, I.EMail2P2, I.CellP2P2, I.Middle, I.CellAthlete, I.EMailAthlete "
        "FROM ATHLETE A LEFT JOIN ATHINFO I ON I.Athlete = A.Athlete WHERE A.Athlete = ?",
        athlete);
    if (!st.step()) return std::nullopt;
    const Row row{st};
    const auto& prompts = options().cusPrompt;
    Athlete a;
    a.Sex = row.text("Sex");
    a.AthleteNo = number;
    a.Last = row.text("Last");
    a.First = row.text("First");
    a.Initial = row.text("Initial");
    a.id_no = row.text("ID_NO");
    a.Comp_No = row.integer("Comp_No");
    a.Birth = row.date("Birth");
    a.Age = a.Birth ? GetAge(a.Birth, today()) : 0;
    a.Class = row.text("Class");
    a.Group = row.text("Group");
    a.City = row.text("City");
    a.State = row.text("State");
    a.Inactive = row.flag("Inactive");
    a.SubGr = row.text("SubGr");
    a.Addr = row.text("Addr");
    a.SecAddr = row.text("SecAddr");
    a.ZIP = row.text("ZIP");
    a.Cntry = row.text("Cntry");
    a.DayP1 = row.text("DayP1");
    a.EveP1 = row.text("EveP1");
    a.faxP1 = row.text("FaxP1");
    a.DayP2 = row.text("DayP2");
    a.Reg2 = row.text("REG2");
    a.Reg3 = row.text("REG3");
    a.Prev_Yr = row.text("PREV_YR");
    a.Curr_Yr = row.text("CURR_YR");
    a.RegDate = row.date("RegDate");
    a.DateClubJoined = row.date("DateClubJoined");
    a.DateGroupJoined = row.date("DateGroupJoined");
    a.City2 = row.text("City2");
    a.State2 = row.text("State2");
    a.Zip2 = row.text("ZIP2");
    a.Cntry2 = row.text("Cntry2");
    a.Addr2 = row.text("Addr2");
    a.CusPrompt3 = prompts[2];
    a.CusValue3 = row.text("CusValue3");
    a.Mailto = row.text("MailTo");
    a.DoctorName = row.text("DoctorName");
    a.DoctorPhone = row.text("DoctorPhone");
    a.EmerContact = row.text("EmerContact");
    a.EmerPhone = row.text("EmerPhone");
    a.EveP2 = row.text("EveP2");
    a.FaxP2 = row.text("FaxP2");
    a.EMail = row.text("EMail");
    a.Email2 = row.text("EMail2");
    a.MedCondition = row.text("MedCondition");
    a.Medication = row.text("Medication");
    a.CusPrompt1 = prompts[0];
    a.CusValue1 = row.text("CusValue1");
    a.CusPrompt2 = prompts[1];
    a.CusValue2 = row.text("CusValue2");
    a.SecondaryFirst2 = row.text("SecondaryFirst2");
    a.PrimaryLast = row.text("PrimaryLast");
    a.PrimaryFirst1 = row.text("PrimaryFirst1");
    a.PrimaryFirst2 = row.text("PrimaryFirst2");
    a.SecondaryLast = row.text("SecondaryLast");
    a.SecondaryFirst1 = row.text("SecondaryFirst1");
    a.MailTo2 = row.text("MailTo2");
    a.SecAddr2 = row.text("SecAddr2");
    a.Pref = row.text("Pref");
    a.CellP1 = row.text("CellP1");
    a.EveP1P2 = row.text("EveP1P2");
    a.CellP2 = row.text("CellP2");
    a.CellP1P2 = row.text("CellP1P2");
    a.EveP2P2 = row.text("EveP2P2");
    a.Email1P2 = row.text("EMail1P2");
    a.Email2P2 = row.text("EMail2P2");
    a.CellP2P2 = row.text("CellP2P2");
    a.Middle = row.text("Middle");
    a.CellAthlete = row.text("CellAthlete");
    a.EmailAthlete = row.text("EMailAthlete");
    return a;
}

std::optional<EventBracket> eventBracket(Database& db, int bracket) {
    if (bracket <= 0) return std::nullopt;
    auto st = db.query("SELECT LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR FROM BRACKET WHERE BRACKET = ? LIMIT 1",
                       bracket);
    if (!st.step()) return std::nullopt;
    return EventBracket{{st.integer(0), st.integer(1), st.text(2), st.text(3)}, st.text(4)};
}

namespace {

template <class Line>
void fillEventColumns(Database& db, const MeetEventColumns& event, Line& line) {
    line.EventSex = event.SEX;
    line.DISTANCE = event.DISTANCE;
    line.EVENT = event.EVENT;
    line.MTEV = event.MTEV;
    line.MTEVX = event.MTEVX;
    line.BRACKET = event.BRACKET;
    line.LO_HI = event.LO_HI;
    line.Division = event.DIVISION;
    line.Bracket.reset();
    if (const auto bracket = eventBracket(db, event.BRACKET)) {
        line.LO_HI = makeLoHi(bracket->text.lowAge, bracket->text.highAge);
        line.Bracket = bracket->text;
        line.Division = bracket->abbreviation;
    }
}

}  // namespace

void fillEvent(Database& db, const MeetEventColumns& event, IndividualEvent& line) {
    fillEventColumns(db, event, line);
    line.Ev_Spec = event.EV_SPEC;
}

void fillEvent(Database& db, const MeetEventColumns& event, Relay& line) {
    fillEventColumns(db, event, line);
    line.AthsInRelay = event.AthsInRelay;
}

std::vector<std::int64_t> relayRunners(Database& db, std::int64_t relay) {
    auto st = db.query("SELECT \"ATH(1)\", \"ATH(2)\", \"ATH(3)\", \"ATH(4)\", \"ATH(5)\", \"ATH(6)\", \"ATH(7)\", "
                       "\"ATH(8)\" FROM RELAY WHERE RELAY = ?",
                       relay);
    std::vector<std::int64_t> runners;
    if (st.step())
        for (int leg = 0; leg < 8; ++leg) runners.push_back(st.int64(leg));
    return runners;
}

std::optional<Relay> relayRecord(Database& db, std::int64_t relay, const std::function<int(std::int64_t)>& numberOf) {
    auto st = db.query("SELECT T.TCode, L.LETTER FROM RELAY L LEFT JOIN TEAM T ON T.Team = L.TEAM WHERE L.RELAY = ?",
                       relay);
    if (!st.step()) return std::nullopt;
    Relay record;
    record.TCode = st.text(0);
    record.Letter = st.text(1);
    const auto runners = relayRunners(db, relay);
    for (std::size_t leg = 0; leg < runners.size(); ++leg) {
        if (runners[leg] <= 0) continue;
        auto runner = db.query("SELECT Sex, Last FROM ATHLETE WHERE Athlete = ?", runners[leg]);
        if (!runner.step()) continue;
        record.legs.push_back({static_cast<int>(leg) + 1, runner.text(0), numberOf(runners[leg]),
                               runner.text(1)});
    }
    return record;
}

}  // namespace sk::vn3
