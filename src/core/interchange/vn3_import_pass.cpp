/*
 * Runs an import over a file's lines. The lines are grouped into records, and each record goes to
 * a RecordHandler inside its own savepoint of one transaction that covers the whole pass. Lines of
 * a record the handler declines are written to the exception log with the reason. The pass stops
 * when the person cancels at a progress report, or at the first record that throws; that record's
 * line is reported and the records stored before it are kept. Helpers run after the pass: one
 * offers the exception log, one ranks the results again for the athletes and teams touched, and
 * one tells the windows which tables changed.
 */
#include "core/interchange/vn3_import_pass.h"

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/app/status_text.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/domain/ranking.h"
#include "core/i18n/local_string.h"
#include "core/interchange/import_log.h"
#include "core/util/windows1252.h"

namespace sk::vn3 {
namespace {

// Characters shown before the break when a problem line is reported; a 100-character line shows
// 80, then the last 20, each pair of halves between ">>" and "<<".
constexpr std::size_t kFirstHalf = 80;
// Counted in records, not lines: the first record, the 201st, the 401st and so on report progress,
// and only there can the person stop the pass.
constexpr std::size_t kProgressEvery = 200;  // records between two progress reports

// Team and Coach records share one message; Header, Meet and Other records all get the meet
// message.
std::string errorKind(RecordKind kind) {
    switch (kind) {
    case RecordKind::Team:
    case RecordKind::Coach: return GetLocalString(15842, "Processing error on Team/Coaches Records.");
    case RecordKind::Athlete: return GetLocalString(15843, "Processing error on Athlete Records.");
    case RecordKind::Event: return GetLocalString(15844, "Processing error on Event Records.");
    case RecordKind::Relay: return GetLocalString(15845, "Processing error on Relay Records.");
    default: return GetLocalString(15846, "Processing error on Meet Records.");
    }
}

// The caller passes a line number that already counts from one. The message is shown first, then
// the status is set to show that the import is incomplete.
void reportRecordError(RecordKind kind, const std::filesystem::path& file, std::size_t lineNumber,
                       std::string_view line, const std::string& problem) {
    // The line is converted from Windows-1252 before it is cut, so the halves split the converted
    // text at position 80 rather than the raw bytes.
    const std::string text = fromWindows1252(line);
    const std::string first = text.substr(0, std::min(text.size(), kFirstHalf));
    // A line of 80 characters or fewer shows an empty second half between its markers.
    const std::string rest = text.size() > kFirstHalf ? text.substr(kFirstHalf) : std::string();
    showMessage(errorKind(kind) + "\r\n" + GetLocalString(15847, "File processing error for file: ") + file.string() +
                "\r\n" + GetLocalString(15848, "The error is on line: ") + std::to_string(lineNumber) + "\r\n" +
                GetLocalString(15849, "The problem line is listed below in two parts: ") + "\r\n>>" + first +
                "<<\r\n>>" + rest + "<<\r\n" + GetLocalString(15850, "Problem: ") + problem);
    ui().status(GetLocalString(15851, " Import Incomplete "));
}

// Each record in a savepoint of the import's transaction. The pass starts, releases and rolls back
// tens of thousands of them: their three statements are prepared once.
struct RecordStatements {
    explicit RecordStatements(Database& db)
        : begin(db.prepare("SAVEPOINT sk_record")), release(db.prepare("RELEASE sk_record")),
          rollback(db.prepare("ROLLBACK TO sk_record")) {}
    Statement begin, release, rollback;
};

// Holds one savepoint for the life of the object. Unless commit ran, the destructor undoes
// everything the record wrote. A rollback to a savepoint leaves that savepoint open, so the
// destructor must also release it before the next record can reuse the same name.
class RecordSavepoint {
public:
    // All records reuse the same prepared statements and the savepoint name. This works because
    // each savepoint is released or rolled back before the next record starts a new one.
    explicit RecordSavepoint(RecordStatements& statements) : statements_(statements) { run(statements_.begin); }
    // Runs while the handler's exception unwinds the stack, before the pass's catch blocks report
    // the error. A throw from here at that point would end the program, so errors are swallowed.
    ~RecordSavepoint() {
        if (done_) return;
        try {
            run(statements_.rollback);
            run(statements_.release);
        } catch (...) {
            // The engine already rolled the transaction back (a full disk, for example).
        }
    }
    RecordSavepoint(const RecordSavepoint&) = delete;
    RecordSavepoint& operator=(const RecordSavepoint&) = delete;
    // Releasing the savepoint merges the record's writes into the outer transaction. If the
    // release throws, done_ stays false and the destructor tries the rollback.
    void commit() {
        run(statements_.release);
        done_ = true;
    }

private:
    // The reset lets a statement that has already run once execute again.
    static void run(Statement& statement) {
        statement.reset();
        statement.execute();
    }
    RecordStatements& statements_;
    bool done_ = false;
};

}  // namespace

// The index counts from zero over the whole file's lines, as readRecord returns it, not from the
// record's first line.
UnreadableLine::UnreadableLine(std::size_t at)
    : std::runtime_error(GetLocalString(15852, "The line cannot be read as a line of its record.")), index(at) {}

PassOutcome runImportPass(Database& db, const std::vector<std::string>& lines, const std::filesystem::path& file,
                          RecordHandler& handler, ImportSummary& summary) {
    // Every line of a declined record is added here, and its count becomes the summary's
    // linesNotImported.
    ImportLog log(importLogFile());
    const auto records = splitRecords(lines);
    const std::string importing = GetLocalString(15853, "Importing...");
    PassOutcome outcome = PassOutcome::Complete;
    {
        // The transaction is committed at the end even when the pass stops or fails. Records taken
        // before the stop or the failure therefore stay stored, while the failing record's own
        // writes were already undone by its savepoint.
        Transaction transaction(db);
        RecordStatements savepoints(db);
        std::size_t done = 0;
        for (const FileRecord& record : records) {
            // On a report, the position given is the record's first line index out of the file's
            // line count. A false answer means the person stopped, and the record at which they
            // stopped is not handled.
            if (done++ % kProgressEvery == 0 &&
                !ui().progress(importing, static_cast<long long>(record.first), static_cast<long long>(lines.size()))) {
                outcome = PassOutcome::Stopped;
                break;
            }
            // Other exceptions do not say which line failed, so the report points at the record's
            // first line.
            std::size_t failedLine = record.first;
            try {
                // The savepoint is scoped to the try block, so a throw rolls it back before either
                // catch block runs.
                RecordSavepoint work(savepoints);
                const NotImported why = handler.handle(lines, record);
                work.commit();
                // A declined record is still committed. Each of its lines is logged with a line
                // number counted from one and the handler's reason.
                if (why)
                    for (std::size_t i = record.first; i < record.first + record.count; ++i) log.add(i + 1, lines[i], *why);
                continue;
            } catch (const UnreadableLine& unreadable) {
                failedLine = unreadable.index;
                ErrorSource = handler.procedure();
                HandleError(false);
                // The stored index counts from zero; the reported number adds one to match the
                // file's own numbering.
                reportRecordError(record.kind, file, failedLine + 1, lines[failedLine], unreadable.what());
            } catch (const std::exception& error) {
                ErrorSource = handler.procedure();
                HandleError(false);
                // For errors other than an unreadable line, the message is prefixed with the
                // procedure the handler was running.
                reportRecordError(record.kind, file, failedLine + 1, lines[failedLine],
                                  handler.procedure() + ": " + error.what());
            }
            // Reached only from a catch block, since a record that succeeds continues the loop.
            outcome = PassOutcome::Failed;
            break;
        }
        transaction.commit();
    }
    // The bar is filled to the end whatever the outcome, once the transaction has been committed.
    ui().progress(importing, static_cast<long long>(lines.size()), static_cast<long long>(lines.size()));
    if (outcome == PassOutcome::Stopped) showMessage(GetLocalString(15854, "Import aborted by user."));
    // Complete only when every record was handled, with no stop and no failure.
    summary.complete = outcome == PassOutcome::Complete;
    summary.linesNotImported = log.count();
    return outcome;
}

void offerExceptionReport(ImportSummary& summary, const std::string& question) {
    // With nothing in the log no question is asked, and viewExceptions keeps whatever value it
    // had.
    if (summary.linesNotImported == 0) return;
    summary.viewExceptions = askYesNo(question);
}

void rankAfterImport(Database& db, const std::set<std::int64_t>& athletes, const std::set<std::int64_t>& teams) {
    if (athletes.empty() && teams.empty()) return;
    // When the import brought results to most of the database's athletes, one pass over every
    // result ranks them at less cost than a look-up per athlete.
    const auto everyAthlete = db.scalarInt("SELECT COUNT(*) FROM ATHLETE").value_or(0);
    // With 300 athletes imported into a database of 500, 600 is at least 500, so every result is
    // ranked again. With 100 of 500, 200 falls short and the athletes are ranked one by one. If
    // the count comes back empty it is read as zero, so any non-empty set takes the full pass. The
    // full pass ignores the teams set, and relay ranks run only when both individual rankings
    // succeed.
    if (static_cast<std::int64_t>(athletes.size()) * 2 >= everyAthlete) {
        StatusDuring status(GetLocalString(15855, " Updating Result Rankings... "));
        if (AddRank(db, false) && AddRankIndividualRelayLeg(db, false)) {
            status.change(GetLocalString(15856, "Updating Relay Rank"));
            AddRankRelay(db, false);
        }
        return;
    }
    // The per-athlete path runs in its own transaction. Returning false at the first failed
    // ranking skips the commit, so the transaction is not committed.
    runProcedure("basImpCL.VN3Import", [&] {
        Transaction transaction(db);
        StatusDuring status(GetLocalString(15855, " Updating Result Rankings... "));
        for (const std::int64_t athlete : athletes)
            if (!rankAthleteGroups(db, athlete)) return false;
        status.change(GetLocalString(15856, "Updating Relay Rank"));
        for (const std::int64_t team : teams)
            if (!rankTeamRelayGroups(db, team)) return false;
        transaction.commit();
        return true;
    });
}

// Every table is announced even without an open session. The code and team lists are reloaded only
// when a session is open.
void announceImport(std::initializer_list<std::string_view> tables) {
    for (const std::string_view table : tables) announceChange(table);
    if (!session().isOpen()) return;
    loadCodeList();
    loadTeamList();
}

}  // namespace sk::vn3
