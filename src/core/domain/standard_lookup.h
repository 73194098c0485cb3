#pragma once
// Matching a mark against standards. `OpenStandards` reads a standard file (or, for "MULT", the
// files of the options' STAN1 to STAN5 in that order) once; `GetStandard` then answers for each
// report row: the designator of the standard the mark meets, four blanks when the event has a
// standard that the mark misses, or an empty text when it has none.
//
// The row of a file that serves a mark: same distance, event, sex, individual or relay and unit,
// and then by the file's grouping the row of the bracket, the row of the division whose age range
// holds the age, or the first row (by high age, then low age) whose range holds the age; a relay
// takes the row of exactly its range. A row with the event's specification comes first, one
// without serves otherwise (a division file also tries its rows without a division). A field
// event without a row in the mark's unit is looked up once more in the other unit, and the
// standard is converted before the two are compared.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/domain/standard_files.h"

namespace sk {

class Database;

struct StandardSet {
    struct File {
        StandardFile definition;
        std::vector<StandardRow> rows;
    };
    bool multiple = false;
    std::vector<File> files;  // one, or the chosen files for "MULT"; none when nothing could open
};

// Opens a standard file by name, or the multiple standards for "MULT". A file whose table is
// missing is not opened (its look-ups give an empty text).
StandardSet OpenStandards(Database& db, std::string_view name);
// The session's current standard file.
StandardSet OpenStandards(Database& db);

struct StandardQuery {
    Mark mark = 0;                 // the stored mark (a time, or a negative measurement)
    std::string unit = "M";        // the mark's unit
    std::string sex{};
    std::int32_t distance = 0;
    int event = 0;
    std::string evSpec{};
    std::optional<int> age{};        // none counts as 99; a relay's range as low*100 + high
    bool relay = false;
    int bracket = 0;
    std::string division{};
};

std::string GetStandard(const StandardSet& standards, const StandardQuery& query);

// The standards that serve an event whatever the mark: each file of the set that has a row for
// it, in the set's order, with that row (the query's mark plays no part).
struct ServingStandard {
    std::string file;
    StandardRow row;
};
std::vector<ServingStandard> StandardsFor(const StandardSet& standards, const StandardQuery& query);

}  // namespace sk
