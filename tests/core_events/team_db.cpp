#include "team_db.h"

#include <gtest/gtest.h>

#include "core/schema/create_tables.h"

namespace sk::test {

TeamDb::TeamDb() : db(Database::create(home / "team.mdb")) {
    EXPECT_TRUE(CreateMissingTables(db));
}

std::int64_t TeamDb::addMeet(const std::string& name, const std::string& start, const std::string& ageGroups,
                             const std::string& outDoor) {
    db.exec("INSERT INTO MEET (MNAME, START, AGEGROUPS, OUT_DOOR) VALUES (?, ?, ?, ?)", name, start, ageGroups, outDoor);
    return db.lastInsertId();
}

std::int64_t TeamDb::addEvent(EventSide side, std::int64_t meet, int number, int event, long distance,
                              const std::string& sex, int loHi, const std::string& letter) {
    MeetEvent row;
    row.meet = meet;
    row.number = number;
    row.letter = letter;
    row.event = event;
    row.distance = distance;
    row.sex = sex;
    row.loHi = loHi;
    return insertMeetEvent(db, side, row);
}

void TeamDb::addResult(std::int64_t meet, std::int64_t event) {
    db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, F_P, SCORE) VALUES (?, 1, 'I', ?, 'F', 1100)", meet, event);
}

void TeamDb::addEntry(std::int64_t meet, std::int64_t event) {
    db.exec("INSERT INTO ENTRY (Meet, Athlete, I_R, MtEvent) VALUES (?, 1, 'I', ?)", meet, event);
}

std::int64_t TeamDb::count(const std::string& sql) { return db.scalarInt(sql).value_or(0); }

}  // namespace sk::test
