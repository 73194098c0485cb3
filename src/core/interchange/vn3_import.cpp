/*
 * Imports results, rosters and swimming rosters through one path. importResults builds an
 * ImportStore and a ResultsHandler and lets runImportPass give the handler each record in turn.
 * The handler's flavour decides which record kinds reach the store, and it returns a message for
 * kinds it does not take. After the pass, whether complete or not, the options are reloaded when
 * labels were copied, the exception report is offered, ranks are recomputed and the changed tables
 * are announced. describeImportFile counts lines by type for the dialog before any import.
 */
#include "core/interchange/vn3_import.h"

#include "core/app/options.h"
#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/interchange/vn3_import_pass.h"
#include "core/interchange/vn3_import_records.h"
#include "core/interchange/vn3_import_store.h"
#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_line.h"
#include "core/interchange/vn3_readers.h"
#include "core/util/date_text.h"

namespace sk {
namespace fs = std::filesystem;

namespace {

using namespace vn3;

enum class Flavour { Results, Roster, Swimming };

// What one record of a results or roster file stores.
class ResultsHandler final : public RecordHandler {
public:
    ResultsHandler(ImportStore& store, Flavour flavour, const ImportOptions& options)
        : store_(store), flavour_(flavour), options_(options) {}

    NotImported handle(const std::vector<std::string>& lines, const FileRecord& record) override {
        const bool resultsToo = flavour_ == Flavour::Results;
        // Results always store the file's teams and coaches; a roster stores them only when no
        // roster team was chosen, otherwise every athlete goes to that team.
        const bool ownTeams = options_.rosterTeam == 0 || resultsToo;
        switch (record.kind) {
        // The header is taken as handled, with nothing to store.
        case RecordKind::Header: return std::nullopt;
        case RecordKind::Meet:
            if (!resultsToo) return std::nullopt;
            return store_.ProcessMeetRec(read<Meet>(lines, record, LoadVN3MeetRec));
        case RecordKind::Team:
            if (!ownTeams) return std::nullopt;
            return store_.ProcessTeamRec(read<Team>(lines, record, LoadVN3TeamRec));
        case RecordKind::Coach:
            // Swimming rosters never store coach records.
            if (!ownTeams || flavour_ == Flavour::Swimming) return std::nullopt;
            return store_.ProcessCoachRec(read<Coach>(lines, record, LoadVN3CoachesRec));
        case RecordKind::Athlete: {
            // A swimming roster gives the athlete's D1 line only; its other lines are the swimming
            // program's own.
            FileRecord athlete = record;
            // Limiting the count to 1 makes the reader see only the D1 line of the record.
            if (flavour_ == Flavour::Swimming) athlete.count = 1;
            return store_.ProcessAthleteRec(read<Athlete>(lines, athlete, LoadVN3AthleteRec));
        }
        case RecordKind::Event:
            if (!resultsToo) return std::nullopt;
            return store_.ProcessVN3EventInfo(read<IndividualEvent>(lines, record, LoadVN3EventRec));
        case RecordKind::Relay:
            if (!resultsToo) return std::nullopt;
            return store_.ProcessRelayRec(read<Relay>(lines, record, LoadVN3RelayRec));
        case RecordKind::Other: break;
        }
        // Any other kind of record goes back with this text as the reason it was not imported.
        return GetLocalString(15838, "This kind of line is not imported.");
    }

    const std::string& procedure() const override { return store_.procedure(); }

private:
    ImportStore& store_;
    Flavour flavour_;
    const ImportOptions& options_;
};

ImportSummary importResults(Database& db, const CheckedFile& file, const fs::path& path, Flavour flavour,
                            const ImportOptions& options) {
    ImportSummary summary;
    // The last argument is true only for files whose creator mark is "FM".
    ImportStore store(db, options, summary, path.filename().string(), file.creator == "FM");
    ResultsHandler handler(store, flavour, options);
    const PassOutcome outcome = runImportPass(db, file.lines, path, handler, summary);
    if (outcome == PassOutcome::Complete) {
        ui().status(GetLocalString(15839, " Import Successful "));
        // Only roster and swimming imports show the count; for example, 3 added and 2 updated give
        // "5 athletes imported."
        if (flavour != Flavour::Results)
            showMessage(std::to_string(summary.athletesAdded + summary.athletesUpdated) +
                            GetLocalString(15840, " athletes imported."),
                        {}, Icon::Information);
    }
    // Labels copied from the file change the options, so they are read again from the database.
    if (store.labelsCopied()) GetOptions(db);
    offerExceptionReport(summary,
                         GetLocalString(15841, "Not all data was imported.  Do you want to view the exception report?"));
    rankAfterImport(db, store.rankedAthletes(), store.rankedTeams());
    announceImport({"MEET", "TEAM", "COACHES", "ATHLETE", "ATHINFO", "CODE", "BRACKET", "MTEVENT", "RESULT", "RELAY"});
    return summary;
}

}  // namespace

fs::path importLogFile() { return paths::programHome() / "IMPERR.LOG"; }

FileDescription describeImportFile(const CheckedFile& file) {
    FileDescription description;
    Header header;
    // The origin is filled only when the first line reads as an A1 header; the date is added only
    // when present, and the time only together with the date.
    if (!file.lines.empty() && LoadVN3A1Rec(file.lines.front(), header)) {
        description.origin = header.owner + GetLocalString(15857, "   version: ") + header.version;
        if (header.createdOn) {
            description.origin += GetLocalString(15858, " on ") + slashDateText(*header.createdOn);
            if (header.createdAt) description.origin.append(" ").append(timeOfDayText(*header.createdAt));
        }
    }
    // Each call walks every line and counts those of one line type.
    const auto count = [&](std::string_view type) {
        long long n = 0;
        for (const std::string& line : file.lines) n += lineType(line) == type ? 1 : 0;
        return std::to_string(n);
    };
    switch (file.fileType) {
    case kEntriesOnly:
    case kMeetEntries:
        description.contents = GetLocalString(15859, "Meet Entries") + ": " + count("E1") + " " +
                               GetLocalString(15860, "Individual Entries") + ", " + count("F1") + " " +
                               GetLocalString(15861, "Relay Entries");
        break;
    case kRosters:
        description.contents =
            GetLocalString(15862, "Team Roster") + ": " + count("D1") + " " + GetLocalString(15863, "Athletes");
        break;
    // Best marks and the three results codes share one layout; only code 7 is titled "Best Marks".
    case kBestMarks:
    case kMergeResults:
    case kMeetResults:
    case kStrideKeeperResults:
        description.contents = (file.fileType == kBestMarks ? GetLocalString(15930, "Best Marks")
                                                            : GetLocalString(15931, "Exported Results")) +
                               ": " + count("E1") + " " + GetLocalString(15932, "Individual Results") + ", " +
                               count("F1") + " " + GetLocalString(15933, "Relay Results");
        break;
    // Other codes use the header description, for example 8 gives "Records Transfer"; a code
    // without one leaves the contents blank.
    default: description.contents = fileTypeDescription(file.fileType);
    }
    return description;
}

ImportSummary VN3Import(Database& db, const CheckedFile& file, const fs::path& path, ImportMode mode,
                        const ImportOptions& options) {
    // Roster mode maps to the roster flavour; the swimming flavour comes only from
    // VN3SwimmingImport.
    return importResults(db, file, path, mode == ImportMode::Results ? Flavour::Results : Flavour::Roster, options);
}

ImportSummary VN3SwimmingImport(Database& db, const CheckedFile& file, const fs::path& path,
                                const ImportOptions& options) {
    return importResults(db, file, path, Flavour::Swimming, options);
}

}  // namespace sk
