#pragma once
// Record lists: each RECNAME row names one list of records (team, school, league, meet records),
// indoor or outdoor, grouped by age in one way. The records are RECORDS rows carrying the list's
// number. A list whose flag is "X" (either case) is hidden: its records are left out of reports.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/domain/list_grouping.h"

namespace sk {

class Database;

struct RecordList {
    std::int64_t record = 0;  // RECNAME.Record; 0 for a list not yet saved
    std::string descript{};     // the list's name, unique per kind without regard to case
    std::string ageGroups{};    // a ListGrouping letter
    std::string outdoor{};      // "O" outdoor, "I" indoor
    std::string flag{};         // printed beside a mark that breaks a record of the list

    bool hidden() const { return flag == "X" || flag == "x"; }
    bool indoor() const { return outdoor == "I"; }
    std::optional<ListGrouping> grouping() const { return listGroupingFromCode(ageGroups); }
};

// Every list by number.
std::vector<RecordList> LoadRecordLists(Database& db);
std::optional<RecordList> findRecordList(Database& db, std::int64_t record);
// The list of that name and kind ("O" or "I").
std::optional<RecordList> findRecordListByName(Database& db, std::string_view name, std::string_view outdoor);
// The number of records in a list.
std::int64_t recordCount(Database& db, std::int64_t record);

// Creates a list (record 0) or saves a changed one, with every check; a list moved between indoor
// and outdoor is confirmed first and its records follow. Gives the list's number, or nothing
// when refused.
std::optional<std::int64_t> SaveRecordList(Database& db, RecordList list);

// Copies every record of `from` into `to` as records of `to`'s kind (a copy between kinds is
// confirmed first). Gives the number copied, or nothing when refused or declined.
std::optional<std::int64_t> CopyRecordList(Database& db, std::int64_t from, std::int64_t to);

// Deletes a list and all its records after the question.
bool DeleteRecordList(Database& db, std::int64_t record);

// The RECNAME row of a list that arrives by import: the next free number after the highest.
std::int64_t AddRecordDefinition(Database& db, const std::string& name, const std::string& outdoor,
                                 ListGrouping grouping);

}  // namespace sk
