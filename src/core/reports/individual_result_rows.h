#pragma once
// Athletes' results as rows of RMEETI: the query every individual result report starts from (its
// columns and joins), and the writing of one row with the meet, the event, the name as the name
// options write it, the mark in both measuring systems, the age at the meet and its age group.
//
//   auto st = teamDb.prepare(std::string(kIndividualResultSelect) + " AND R.MEET = ? ORDER BY ...");
//   IndividualResultWriter writer(teamDb, table, options(), today());
//   while (st.step()) writer.write(st);

#include <cstdint>
#include <map>
#include <string_view>

#include "core/db/database.h"
#include "core/db/statement.h"
#include "core/reports/scratch_table.h"

namespace sk {
struct Options;
}

namespace sk::reports {

// RESULT R, ATHLETE A, MEET M, MTEVENT E and TEAM T of athletes' results (kind "I"), ending in a
// WHERE clause that conditions extend with " AND ...".
extern const std::string_view kIndividualResultSelect;

class IndividualResultWriter {
public:
    IndividualResultWriter(Database& teamDb, ScratchTable& table, const Options& options, Date today);

    // Writes the current row of a statement that starts with kIndividualResultSelect; `sortOrder`
    // goes into SORTORDER. Returns the result's key.
    std::int64_t write(const Statement& row, int sortOrder = 0);

    // The age-up date of a meet (cached per meet).
    Date ageUpDate(std::int64_t meet);

private:
    Database& db_;
    ScratchTable& table_;
    const Options& options_;
    Date today_;
    std::map<std::int64_t, Date> ageUps_;
};

// The printed mark of a result: the special result's text, else the mark with "h" after a hand time.
std::string printedMark(std::int32_t score, int special, const std::string& timing, int event, long distance,
                        const std::string& unit);

}  // namespace sk::reports
