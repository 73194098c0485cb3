#pragma once
// A Team database with every table, in a temporary home, and short ways to add the rows the event
// rules look at.

#include <string>
#include <vector>

#include "core/db/database.h"
#include "core/domain/meet_events.h"
#include "support/temp_home.h"

namespace sk::test {

class TeamDb {
public:
    TeamDb();

    Database& operator*() { return db; }

    // A meet starting on `start` ("YYYY-MM-DD") with the given age grouping and "O"/"I" flag.
    std::int64_t addMeet(const std::string& name, const std::string& start, const std::string& ageGroups = "A",
                         const std::string& outDoor = "O");
    // A meet-event row, not yet stored.
    static MeetEvent eventRow(std::int64_t meet, int number, int event, long distance, const std::string& sex = "M",
                              int loHi = 1314);
    // A meet event written directly, as an import would.
    std::int64_t addEvent(EventSide side, std::int64_t meet, int number, int event, long distance,
                          const std::string& sex = "M", int loHi = 1314, const std::string& letter = "");
    // A result of athlete 1 in a results-side event, and an entry in an entries-side event.
    void addResult(std::int64_t meet, std::int64_t event);
    void addEntry(std::int64_t meet, std::int64_t event);

    std::int64_t count(const std::string& sql);
    // The first column of every row of a query with one key parameter, as text.
    std::vector<std::string> texts(const std::string& sql, std::int64_t key);

    TempHome home;
    Database db;
};

}  // namespace sk::test
