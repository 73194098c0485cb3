#include "core/screens/athlete_record.h"


#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/transaction.h"
#include "core/domain/merge.h"
#include "core/domain/relay_legs.h"
#include "core/i18n/local_string.h"
#include "core/screens/message_lines.h"
#include "core/screens/record_columns.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk {
namespace {

constexpr std::string_view kSaveProcedure = "frmAthMt.SaveAthlete";

template <std::size_t Index>
std::string& customValue(AthleteContact& contact) {
    return contact.cusValue[Index];
}

}  // namespace

// The ATHLETE fields in the order the window writes them.
const RecordTable<AthleteRecord>& athleteRecordTable() {
    using R = AthleteRecord;
    static const RecordTable<R> table{"ATHLETE", "Athlete", {
        column("Last", &R::last),
        column("First", &R::first),
        column("Initial", &R::initial),
        column("Pref", &R::preferred),
        column("Sex", &R::sex),
        column("Inactive", &R::inactive),
        column("ID_NO", &R::idNo),
        column("REG2", &R::reg2),
        column("Comp_No", &R::competitorNo),
        column("CURR_YR", &R::currentYear),
        column("PREV_YR", &R::previousYear),
        column("REG3", &R::reg3),
        column("Team", &R::team),
        column("Group", &R::group),
        column("SubGr", &R::subGroup),
        column("Class", &R::schoolYear),
        column("Birth", &R::birth),
        column("DateClubJoined", &R::dateClubJoined),
        column("DateGroupJoined", &R::dateGroupJoined),
    }};
    return table;
}

// The ATHINFO fields in the order the window writes them.
const RecordTable<AthleteContact>& athleteContactTable() {
    using C = AthleteContact;
    static const RecordTable<C> table{"ATHINFO", "Athlete", {
        column("MailTo", &C::mailTo),
        column("Addr", &C::addr),
        column("SecAddr", &C::secAddr),
        column("City", &C::city),
        column("State", &C::state),
        column("ZIP", &C::zip),
        column("Cntry", &C::cntry),
        column("EMail", &C::email),
        column("MailTo2", &C::mailTo2),
        column("Addr2", &C::addr2),
        column("SecAddr2", &C::secAddr2),
        column("City2", &C::city2),
        column("State2", &C::state2),
        column("ZIP2", &C::zip2),
        column("Cntry2", &C::cntry2),
        column("EMail2", &C::email2),
        column("DayP1", &C::dayP1),
        column("EveP1", &C::eveP1),
        column("FaxP1", &C::faxP1),
        column("DayP2", &C::dayP2),
        column("FaxP2", &C::faxP2),
        column("EveP2", &C::eveP2),
        column("CellP1", &C::cellP1),
        column("CellP2", &C::cellP2),
        column("CellP1P2", &C::cellP1P2),
        column("EveP1P2", &C::eveP1P2),
        column("EMail1P2", &C::email1P2),
        column("CellP2P2", &C::cellP2P2),
        column("EveP2P2", &C::eveP2P2),
        column("EMail2P2", &C::email2P2),
        column("CellAthlete", &C::cellAthlete),
        column("EMailAthlete", &C::emailAthlete),
        column("Middle", &C::middle),
        column("PrimaryLast", &C::primaryLast),
        column("PrimaryFirst1", &C::primaryFirst1),
        column("PrimaryFirst2", &C::primaryFirst2),
        column("SecondaryLast", &C::secondaryLast),
        column("SecondaryFirst1", &C::secondaryFirst1),
        column("SecondaryFirst2", &C::secondaryFirst2),
        column("DoctorName", &C::doctorName),
        column("DoctorPhone", &C::doctorPhone),
        column("EmerContact", &C::emerContact),
        column("EmerPhone", &C::emerPhone),
        column("MedCondition", &C::medCondition),
        column("Medication", &C::medication),
        column("CusValue1", &customValue<0>),
        column("CusValue2", &customValue<1>),
        column("CusValue3", &customValue<2>),
        column("CusValue4", &customValue<3>),
        column("CusValue5", &customValue<4>),
        column("CusValue6", &customValue<5>),
        column("CusValue7", &customValue<6>),
        column("CusValue8", &customValue<7>),
        column("UseMailTo", &C::useMailTo),
        column("UseBoth", &C::useBoth),
        column("RegDate", &C::regDate),
    }};
    return table;
}

namespace {

// What a sibling's record lends a new athlete: the family's names, addresses, e-mails and phones.
constexpr std::string AthleteContact::* kFamilyFields[] = {
    &AthleteContact::mailTo,        &AthleteContact::mailTo2,       &AthleteContact::addr,
    &AthleteContact::secAddr,       &AthleteContact::city,          &AthleteContact::state,
    &AthleteContact::cntry,         &AthleteContact::zip,           &AthleteContact::addr2,
    &AthleteContact::secAddr2,      &AthleteContact::city2,         &AthleteContact::state2,
    &AthleteContact::cntry2,        &AthleteContact::zip2,          &AthleteContact::email,
    &AthleteContact::email2,        &AthleteContact::email1P2,      &AthleteContact::email2P2,
    &AthleteContact::dayP1,         &AthleteContact::eveP1,         &AthleteContact::faxP1,
    &AthleteContact::cellP1,        &AthleteContact::dayP2,         &AthleteContact::eveP2,
    &AthleteContact::faxP2,         &AthleteContact::cellP2,        &AthleteContact::eveP1P2,
    &AthleteContact::cellP1P2,      &AthleteContact::eveP2P2,       &AthleteContact::cellP2P2,
    &AthleteContact::primaryLast,   &AthleteContact::primaryFirst1, &AthleteContact::primaryFirst2,
    &AthleteContact::secondaryLast, &AthleteContact::secondaryFirst1, &AthleteContact::secondaryFirst2,
};

bool loadContact(Database& db, std::int64_t athlete, AthleteContact& contact) {
    return loadRow(db, athleteContactTable(), athlete, contact);
}

void refuse(std::string_view first, std::string_view second) { showMessage(joinLines({first, second})); }

}  // namespace

bool acceptTypedDate(Date date) {
    if (date.year() >= std::chrono::year{1930}) return true;
    showMessage(GetLocalString(9100, "Please use the drop-down calendar to enter dates before 1930."));
    return false;
}

bool teamRequiresBirthDate(std::string_view teamType) { return teamType.starts_with("A"); }

void AthleteEditor::startNew(const AthleteDefaults& defaults) {
    record = AthleteRecord{};
    record.contact.state = defaults.state;
    record.contact.cntry = defaults.country;
    record.contact.city = defaults.city;
    record.contact.zip = defaults.zip;
}

void AthleteEditor::startNew() {
    const Options& o = options();
    startNew(AthleteDefaults{o.state, o.citizen, o.defCity, o.defZip});
}

bool AthleteEditor::open(std::int64_t athlete) {
    if (!openRecord(db_, athleteRecordTable(), athlete, record, GetLocalString(9101, "Athlete not found")))
        return false;
    loadContact(db_, athlete, record.contact);
    session().setCurrentAthlete(athlete);
    return true;
}

bool AthleteEditor::openNeighbour(bool next) {
    const std::int64_t current = record.key.value_or(0);
    const auto neighbour = next ? db_.scalarInt("SELECT min(Athlete) FROM ATHLETE WHERE Athlete > ?", current)
                                : db_.scalarInt("SELECT max(Athlete) FROM ATHLETE WHERE Athlete < ?", current);
    return neighbour && open(*neighbour);
}

bool AthleteEditor::checkRequired() {
    if (record.sex != "M" && record.sex != "F") {
        showMessage(GetLocalString(9102, "You must enter the gender of the athlete."));
        return false;
    }
    auto team = db_.query("SELECT TType FROM TEAM WHERE Team = ?", record.team);
    if (record.team == 0 || !team.step()) {
        showMessage(GetLocalString(9103, "You must select a team."));
        return false;
    }
    if (record.first.empty() || record.last.empty()) {
        showMessage(GetLocalString(9104, "You must enter both a First and Last Name."));
        return false;
    }
    if (teamRequiresBirthDate(team.text(0)) && !record.birth) {
        refuse(GetLocalString(9105, "This athlete is on a team that requires the athlete's age."),
               GetLocalString(9106, "This athlete record can't be saved until a birthdate is entered."));
        return false;
    }
    return true;
}

bool AthleteEditor::checkSexChange() {
    if (!record.key) return true;
    auto stored = db_.query("SELECT Sex FROM ATHLETE WHERE Athlete = ?", *record.key);
    if (!stored.step() || stored.text(0).empty() || upperCased(stored.text(0)) == record.sex) return true;
    const std::int64_t key = *record.key;
    if (db_.scalarInt("SELECT count(*) FROM RESULT WHERE ATHLETE = ? AND I_R = 'I'", key).value_or(0) > 0) {
        refuse(GetLocalString(9107, "This athlete's sex can't be changed while this is true."),
               GetLocalString(9108, "This athlete has individual results on file.  "));
        return false;
    }
    // Every leg counts, the alternates of legs 5 to 8 included.
    std::string legs;
    for (int leg = 1; leg <= kRelayLegCount; ++leg) legs += (leg > 1 ? " OR " : "") + relayLegField(leg) + " = ?1";
    if (db_.scalarInt("SELECT count(*) FROM RELAY WHERE " + legs, key).value_or(0) > 0) {
        refuse(GetLocalString(9107, "This athlete's sex can't be changed while this is true."),
               GetLocalString(9109, "This athlete has relay results on file.  "));
        return false;
    }
    return true;
}

// A same-team athlete of the same name: refused when the sexes differ, else the person chooses to
// save anyway, to merge, or to go back to editing. Nothing when the save may go on.
std::optional<AthleteSaveResult> AthleteEditor::resolveDuplicateName() {
    std::int64_t found = 0;
    std::string foundSex;
    {
        auto st = db_.query(
            "SELECT Athlete, Sex FROM ATHLETE WHERE trim(Last) = ?1 COLLATE NOCASE AND trim(First) = ?2 COLLATE NOCASE"
            " AND trim(coalesce(Initial, '')) = ?3 COLLATE NOCASE AND Athlete <> ?4 AND Team = ?5 ORDER BY Athlete",
            record.last, record.first, record.initial, record.key.value_or(0), record.team);
        if (!st.step()) return std::nullopt;
        found = st.int64(0);
        foundSex = upperCased(st.text(1));
    }
    const std::string intro =
        GetLocalString(9110, "An Athlete with the same Name and the same Team is already on file.  ");
    if (foundSex != record.sex) {
        refuse(intro, GetLocalString(9111, "Duplicate Names with different sexes are not allowed."));
        return AthleteSaveResult{};
    }
    const Answer answer = ui().ask(
        joinLines({intro, GetLocalString(9112, "Warning: you already have an Athlete on file with that name."),
                   GetLocalString(9113, "You have three options:"),
                   GetLocalString(9114, "Select 'Yes' to save the record as entered."),
                   GetLocalString(9115, "Select 'No' to merge with other Athlete on file."),
                   GetLocalString(9116, "Select 'Cancel' to return to editing this record."),
                   GetLocalString(9117, "Do you want to save this Athlete's record as entered?")}),
        GetLocalString(9118, "Duplicate Name Found"), Buttons::YesNoCancel, Icon::Question);
    if (answer == Answer::Yes) return std::nullopt;
    if (answer != Answer::No) return AthleteSaveResult{AthleteSaveStatus::Refused, AthleteField::LastName};
    // A record not yet stored has nothing to bring along: the athlete found simply takes its place.
    if (record.key && !MergeAthlete(db_, *record.key, found)) {
        showMessage(GetLocalString(9600, "Merge Failed."));
        return AthleteSaveResult{};
    }
    open(found);
    return AthleteSaveResult{AthleteSaveStatus::Merged};
}

bool AthleteEditor::write() {
    return runProcedure(kSaveProcedure, [&] {
        Transaction transaction(db_);
        std::int64_t key = 0;
        if (record.key) {
            key = *record.key;
            updateRow(db_, athleteRecordTable(), key, record);
        } else {
            key = insertRow(db_, athleteRecordTable(), record);
        }
        if (db_.scalarInt("SELECT count(*) FROM ATHINFO WHERE Athlete = ?", key).value_or(0) == 0)
            db_.exec("INSERT INTO ATHINFO (Athlete) VALUES (?)", key);
        updateRow(db_, athleteContactTable(), key, record.contact);
        transaction.commit();
        record.key = key;
        session().setCurrentAthlete(key);
        return true;
    });
}

AthleteSaveResult AthleteEditor::save() {
    for (auto* text : {&record.last, &record.first, &record.initial})
        *text = std::string(trimmed(*text));
    record.sex = upperCased(trimmed(record.sex));
    if (!checkRequired() || !checkSexChange()) return {};
    if (auto outcome = resolveDuplicateName()) return *outcome;
    if (!write()) return {};
    announceChange("ATHLETE", record.key);
    return {AthleteSaveStatus::Saved};
}

std::vector<Sibling> AthleteEditor::FindSiblings() const {
    std::vector<Sibling> siblings;
    auto st = db_.query(
        "SELECT a.Athlete, a.First, a.Last, i.Addr, i.City FROM ATHLETE a JOIN ATHINFO i ON i.Athlete = a.Athlete"
        " WHERE a.Last = ? AND a.Athlete <> ? AND trim(coalesce(i.Addr, '')) <> '' ORDER BY a.First, a.Athlete",
        std::string(trimmed(record.last)), record.key.value_or(0));
    while (st.step()) siblings.push_back({st.int64(0), st.text(1), st.text(2), st.text(3), st.text(4)});
    return siblings;
}

bool AthleteEditor::CopySiblingContacts(std::int64_t sibling) {
    AthleteContact theirs;
    if (!loadContact(db_, sibling, theirs)) return false;
    for (const auto field : kFamilyFields) record.contact.*field = theirs.*field;
    return true;
}

std::vector<AthleteListRow> listAthletes(Database& db) {
    std::vector<AthleteListRow> rows;
    auto st = db.query(
        "SELECT a.Athlete, a.Last, a.First, a.Initial, a.Sex, coalesce(t.TCode, ''), a.Birth"
        " FROM ATHLETE a LEFT JOIN TEAM t ON t.Team = a.Team ORDER BY a.Last, a.First, a.Athlete");
    while (st.step())
        rows.push_back({st.int64(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.date(6)});
    return rows;
}

}  // namespace sk
