/*
 * Builds the read-only file report from a checked interchange file. VN3Report walks the file's
 * records once and reads each meet, team, athlete, individual-event and relay record. It hands
 * each one to FileRows, which empties the scratch tables RPTISDIN and RPTRSDIN and adds one row
 * per event line, per relay, or per athlete in the athlete layout. FileRows keeps the last meet
 * and team read and every athlete by number, so a row carries the meet and team that came before
 * it and the details of athletes listed earlier in the file. After the walk the status tells
 * whether every record read. A layout with no rows gives a message and nothing; otherwise the
 * parameter row is written and the template and title are returned.
 */
#include "core/interchange/vn3_file_report.h"

#include <map>

#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/domain/event_codes.h"
#include "core/domain/marks.h"
#include "core/i18n/local_string.h"
#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_import_records.h"
#include "core/interchange/vn3_readers.h"
#include "core/reports/report_parameters.h"
#include "core/reports/scratch_table.h"

namespace sk {
namespace {

using namespace vn3;

// Codes 1 and 2 both count as entries files; the REASON column and the titles depend on it.
bool isEntries(int fileType) { return fileType == kEntriesOnly || fileType == kMeetEntries; }

// The file kind in the report's title.
std::string fileKind(int fileType, bool relays) {
    // Entries are tested before the switch, so the relays flag only picks between the two entries
    // titles; any code not listed, such as 5 or 11, falls to the results titles.
    if (isEntries(fileType))
        return relays ? GetLocalString(15878, "Relay Entries") : GetLocalString(15879, "Meet Entries");
    switch (fileType) {
    case kRosters: return GetLocalString(15880, "Rosters Only");
    case kBestMarks: return relays ? GetLocalString(15881, "Relays") : GetLocalString(15882, "Best Marks");
    case kRecords: return GetLocalString(15883, "Records Transfer");
    default: return relays ? GetLocalString(15884, "Relay Results") : GetLocalString(15885, "Exported Results");
    }
}

// A missing date gives an empty column rather than any text.
std::string dateText(const std::optional<Date>& date) { return date ? toIsoText(*date) : std::string(); }

// A nonzero special code wins over the mark; with no special code, a zero mark gives an empty
// column, so a line without a mark shows no time.
std::string markOf(Mark mark, int special, int event, int distance, const std::string& unit) {
    if (special != 0) return FormatSpecialMark(special, event, distance);
    return mark == 0 ? std::string() : FormatMark(mark, event, unit);
}

// The rows of the two tables, filled as the file's records come.
class FileRows {
public:
    // Both tables are emptied here, so the report never mixes rows of an earlier file; REASON is
    // "E" for entries files and "R" for any other code.
    FileRows(Database& reportDb, int fileType)
        : individual_(reportDb, "RPTISDIN", reports::ReportCase::fromOptions(options())),
          relays_(reportDb, "RPTRSDIN", reports::ReportCase::fromOptions(options())),
          reason_(isEntries(fileType) ? "E" : "R") {
        individual_.clear();
        relays_.clear();
    }

    void meet(const Meet& meet) { meet_ = meet; }
    void team(const Team& team) { team_ = team; }
    void athlete(const Athlete& athlete) {
        // Every athlete is kept by number even when not listed, so later event rows and relay legs
        // can show the full name; a repeated number keeps the later athlete.
        athletes_[athlete.AthleteNo] = athlete;
        // A roster lists its athletes without events.
        if (!athleteOnly_) return;
        // In the athlete layout each athlete becomes a row of its own, with the meet and team
        // columns of the records read before it.
        common(individual_);
        person(individual_, athlete);
        individual_.add();
        ++individualRows_;
    }
    void listAthletes() { athleteOnly_ = true; }

    void event(const IndividualEvent& e) {
        common(individual_);
        eventColumns(individual_, e.EventSex, e.EVENT, e.DISTANCE, e.Mark_YD, e.LO_HI);
        const std::string mark = markOf(e.SCORE, e.NT, e.EVENT, e.DISTANCE, e.Mark_YD);
        // Only "P" marks a preliminary; its mark goes into P_TIME and P_CORS, any other value into
        // the final columns.
        const bool prelim = e.F_P == "P";
        individual_.set(prelim ? "P_TIME" : "F_TIME", mark).set(prelim ? "P_CORS" : "F_CORS", e.Mark_YD);
        // An athlete not read earlier in the file gets only the last name and sex the event line
        // carries.
        if (const auto found = athletes_.find(e.AthleteNo); found != athletes_.end())
            person(individual_, found->second);
        else
            individual_.set("LN", e.Last).set("SEX", e.AthleteSex);
        individual_.add();
        ++individualRows_;
    }

    void relay(const Relay& r) {
        common(relays_);
        eventColumns(relays_, r.EventSex, r.EVENT, r.DISTANCE, r.Mark_YD, r.LO_HI);
        const std::string mark = markOf(r.SCORE, r.NT, r.EVENT, r.DISTANCE, r.Mark_YD);
        const bool prelim = r.F_P == "P";
        relays_.set(prelim ? "P_TIME" : "F_TIME", mark).set(prelim ? "P_CORS" : "F_CORS", r.Mark_YD);
        // RELAY numbers the relays 1, 2, 3 in file order; the same counter gives the relay row
        // count that VN3Report checks.
        relays_.set("TEAMCODE", r.TCode).set("LETTER", r.Letter).set("RELAY", static_cast<std::int64_t>(++relayRows_));
        for (const RelayLeg& leg : r.legs) {
            // Only legs 1 to 8 have columns; leg 3, for example, fills "ANAME(3)", "ASEX(3)" and
            // so on.
            if (leg.leg < 1 || leg.leg > 8) continue;
            const std::string n = std::string("(").append(std::to_string(leg.leg)).append(")");
            const auto found = athletes_.find(leg.AthleteNo);
            // A runner not read earlier gets only the name and sex from the leg line.
            if (found == athletes_.end()) {
                relays_.set("ANAME" + n, leg.Last).set("ASEX" + n, leg.Sex);
                continue;
            }
            const Athlete& a = found->second;
            relays_.set("ANAME" + n, a.Last + ", " + a.First).set("ASEX" + n, a.Sex).set("AID_NO" + n, a.id_no);
            // An age of 0 or less leaves AAGE unset rather than showing "0".
            if (a.Age > 0) relays_.set("AAGE" + n, std::to_string(a.Age));
            relays_.set("ABIRTH" + n, dateText(a.Birth));
        }
        relays_.add();
    }

    long long individualRows() const { return individualRows_; }
    long long relayRows() const { return relayRows_; }

private:
    // Before any meet or team record, these columns come from a default Meet and Team.
    void common(reports::ScratchTable& table) {
        table.set("REASON", reason_).set("MEETNAME", meet_.mName);
        table.set("MEETBEG", dateText(meet_.Start)).set("MEETEND", dateText(meet_.End));
        table.set("TEAMCODE", team_.TCode).set("TEAMNAME", team_.TName);
    }
    static void eventColumns(reports::ScratchTable& table, const std::string& sex, int event, int distance,
                             const std::string& unit, int loHi) {
        table.set("EVSEX", sex).set("DIST", FormatEventDistance(distance, event, unit)).set("EVENT", eventName(event));
        table.set("LO_HI", loHi).set("IntEVENT", event).set("IntDIST", distance);
    }
    static void person(reports::ScratchTable& table, const Athlete& a) {
        table.set("LN", a.Last).set("FN", a.First).set("MI", a.Initial).set("SEX", a.Sex).set("ID_NO", a.id_no);
        table.set("BIRTH", dateText(a.Birth));
        if (a.Age > 0) table.set("AGE", std::to_string(a.Age));
    }

    reports::ScratchTable individual_, relays_;
    std::string reason_;
    Meet meet_;
    Team team_;
    std::map<int, Athlete> athletes_;
    bool athleteOnly_ = false;
    long long individualRows_ = 0, relayRows_ = 0;
};

// An unlisted layout gives an empty template name.
const char* templateOf(FileReportLayout layout) {
    switch (layout) {
    case FileReportLayout::Athletes: return "TFSDIF/Athletes.rpt";
    case FileReportLayout::IndividualByEvent: return "TFSDIF/IndbyEvent.rpt";
    case FileReportLayout::RelayByEvent: return "TFSDIF/RelaybyEvent.rpt";
    case FileReportLayout::IndividualByName: return "TFSDIF/IndbyName.rpt";
    case FileReportLayout::RelayByName: return "TFSDIF/RelaybyName.rpt";
    }
    return "";
}

// The parameter row holds the title and the sort flag of the report case from the options, written
// before the choice is returned.
reports::RunChoice reportTitled(Database& reportDb, std::string templateName, std::string title) {
    reports::RunChoice choice;
    choice.templateName = std::move(templateName);
    choice.title = std::move(title);
    reports::SetReportParameters(reportDb, {choice.title, reports::ReportCase::fromOptions(options()).sortByFlag(), "",
                                            "", "", ""},
                                 options());
    return choice;
}

}  // namespace

std::optional<reports::RunChoice> VN3Report(Database& reportDb, const CheckedFile& file, FileReportLayout layout) {
    // Only the relay layouts are judged by the relay count; all others are judged by the
    // individual count.
    const bool relays = layout == FileReportLayout::RelayByEvent || layout == FileReportLayout::RelayByName;
    FileRows rows(reportDb, file.fileType);
    // Must be set before the walk, or athlete records would add no rows.
    if (layout == FileReportLayout::Athletes) rows.listAthletes();
    bool complete = true;
    for (const FileRecord& record : splitRecords(file.lines)) {
        // True when the record read; a failed read marks the report incomplete and skips only that
        // record, and the walk goes on.
        const auto readInto = [&](auto reader, auto& into) {
            if (!readRecord(file.lines, record, reader, into)) return true;
            complete = false;
            return false;
        };
        switch (record.kind) {
        case RecordKind::Meet: {
            Meet meet;
            if (readInto(LineReader<Meet>(LoadVN3MeetRec), meet)) rows.meet(meet);
            break;
        }
        case RecordKind::Team: {
            Team team;
            if (readInto(LineReader<Team>(LoadVN3TeamRec), team)) rows.team(team);
            break;
        }
        case RecordKind::Athlete: {
            Athlete athlete;
            if (readInto(LineReader<Athlete>(LoadVN3AthleteRec), athlete)) rows.athlete(athlete);
            break;
        }
        case RecordKind::Event: {
            IndividualEvent event;
            // In the athlete layout, event records are not read at all, so their failures cannot
            // make the report incomplete.
            if (layout != FileReportLayout::Athletes && readInto(LineReader<IndividualEvent>(LoadVN3EventRec), event))
                rows.event(event);
            break;
        }
        case RecordKind::Relay: {
            Relay relay;
            // Relays are read and added in every layout, so their read failures count toward the
            // status even in individual layouts.
            if (readInto(LineReader<Relay>(LoadVN3RelayRec), relay)) rows.relay(relay);
            break;
        }
        default: break;
        }
    }
    ui().status(complete ? GetLocalString(15886, " Report Successful ") : GetLocalString(15887, " Report Incomplete "));
    // In the athlete layout the individual count is the number of athlete rows, so a roster with
    // athletes passes.
    if (!relays && rows.individualRows() == 0) {
        showMessage(isEntries(file.fileType) ? GetLocalString(15888, "No Individual Entries in this file.")
                                             : GetLocalString(15889, "No Individual Results in this file."));
        return std::nullopt;
    }
    if (relays && rows.relayRows() == 0) {
        showMessage(GetLocalString(15890, "No Relays in this file."));
        return std::nullopt;
    }
    // For example, an entries file in RelayByEvent gets the title "Export/Import File Report -
    // Relay Entries".
    return reportTitled(reportDb, templateOf(layout),
                        GetLocalString(15891, "Export/Import File Report -  ") + fileKind(file.fileType, relays));
}

// Reads no file: it only writes the parameter row for the table the entries import filled.
reports::RunChoice EntryImportExceptions(Database& reportDb) {
    return reportTitled(reportDb, "TFEntryImport.rpt", GetLocalString(15892, "Entry Import Exceptions"));
}

}  // namespace sk
