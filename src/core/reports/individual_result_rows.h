#pragma once
// Athletes' results as rows of RMEETI: the query every individual result report starts from (its
// columns and joins), and the writing of one row with the meet, the event, the name as the name
// options write it, the mark in both measuring systems, the age at the meet and its age group, and
// the standard met or the wind.
//
//   auto st = teamDb.prepare(individualResultSelect() + " AND R.MEET = ? ORDER BY ...");
//   IndividualResultWriter writer(teamDb, table, options(), today());
//   while (st.step()) writer.write(st);

#include <cstdint>
#include <string>
#include <string_view>

#include "core/db/database.h"
#include "core/db/statement.h"
#include "core/domain/standard_lookup.h"
#include "core/reports/report_meets.h"
#include "core/reports/scratch_table.h"

namespace sk {
struct Options;
}

namespace sk::reports {

// RESULT R, ATHLETE A, MEET M, MTEVENT E and TEAM T of athletes' results of a kind ("I", or "G"
// for goals), ending in a WHERE clause that conditions extend with " AND ...".
std::string individualResultSelect(std::string_view kind = "I");

class IndividualResultWriter {
public:
    // With `standards`, MISC holds the standard each mark meets; without, the wind reading.
    IndividualResultWriter(Database& teamDb, ScratchTable& table, const Options& options, Date today,
                           const StandardSet* standards = nullptr);

    // Writes the current row of a statement that starts with individualResultSelect(); `sortOrder`
    // goes into SORTORDER. The row is left unwritten for `extra` to add columns first when given.
    struct Written {
        std::int64_t result = 0, athlete = 0;
        int event = 0;
        long distance = 0;
        Mark mark = 0;
        int special = 0;
        std::string unit, note;
        std::int64_t sortId = 0;
        const ReportMeet* meet = nullptr;
    };
    Written set(const Statement& row, int sortOrder = 0);
    void add() { table_.add(); }
    void skip() { table_.clearRow(); }
    Written write(const Statement& row, int sortOrder = 0) {
        auto written = set(row, sortOrder);
        add();
        return written;
    }

    ReportMeets& meets() { return meets_; }

private:
    ScratchTable& table_;
    const Options& options_;
    const StandardSet* standards_;
    ReportMeets meets_;
};

}  // namespace sk::reports
