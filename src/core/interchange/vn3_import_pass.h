#pragma once
// The one pass every import makes over a checked file: record by record in file order, each in a
// savepoint of the import's one transaction, with progress and the person's stop. A record that
// throws is undone and ends the pass with the record-level message (kind, file, line number, the
// line in two halves, the problem); what was stored before it stays. A record the handler does not
// take is written to "IMPERR.LOG" with its reason.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/vn3_import.h"
#include "core/interchange/vn3_import_records.h"
#include "core/interchange/vn3_import_store.h"

namespace sk::vn3 {

class RecordHandler {
public:
    virtual ~RecordHandler() = default;
    virtual NotImported handle(const std::vector<std::string>& lines, const FileRecord& record) = 0;
    // The operation that was running when a record failed.
    virtual const std::string& procedure() const = 0;
};

// A line of a record that its reader does not take.
class UnreadableLine : public std::runtime_error {
public:
    explicit UnreadableLine(std::size_t index);
    std::size_t index;
};

// The record's lines read into its in-memory record; throws UnreadableLine.
template <class Rec>
Rec read(const std::vector<std::string>& lines, const FileRecord& record, LineReader<Rec> reader) {
    Rec into;
    if (const auto refused = readRecord(lines, record, reader, into)) throw UnreadableLine(*refused);
    return into;
}

enum class PassOutcome { Complete, Stopped, Failed };

// Empties the exception log, runs the pass in one transaction and commits it. Counts the lines
// written to the log in `summary.linesNotImported`.
PassOutcome runImportPass(Database& db, const std::vector<std::string>& lines, const std::filesystem::path& file,
                          RecordHandler& handler, ImportSummary& summary);

// When lines were not imported: asks `question` and notes the answer in `summary.viewExceptions`.
void offerExceptionReport(ImportSummary& summary, const std::string& question);

// Ranks again every group of the athletes and every relay group of the teams, in one transaction,
// with the status texts " Updating Result Rankings... " and "Updating Relay Rank".
void rankAfterImport(Database& db, const std::set<std::int64_t>& athletes, const std::set<std::int64_t>& teams);

// Tells every window that rows of these tables may have changed, and reloads the session's lists.
void announceImport(std::initializer_list<std::string_view> tables);

}  // namespace sk::vn3
