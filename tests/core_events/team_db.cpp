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

MeetEvent TeamDb::eventRow(std::int64_t meet, int number, int event, long distance, const std::string& sex, int loHi) {
    MeetEvent row;
    row.meet = meet;
    row.number = number;
    row.event = event;
    row.distance = distance;
    row.sex = sex;
    row.loHi = loHi;
    return row;
}

std::int64_t TeamDb::addEvent(EventSide side, std::int64_t meet, int number, int event, long distance,
                              const std::string& sex, int loHi, const std::string& letter) {
    MeetEvent row = eventRow(meet, number, event, distance, sex, loHi);
    row.letter = letter;
    return insertMeetEvent(db, side, row);
}

void TeamDb::addResult(std::int64_t meet, std::int64_t event) {
    db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, F_P, SCORE) VALUES (?, 1, 'I', ?, 'F', 1100)", meet, event);
}

void TeamDb::addEntry(std::int64_t meet, std::int64_t event) {
    db.exec("INSERT INTO ENTRY (Meet, Athlete, I_R, MtEvent) VALUES (?, 1, 'I', ?)", meet, event);
}

std::int64_t TeamDb::count(const std::string& sql) { return db.scalarInt(sql).value_or(0); }

std::vector<std::string> TeamDb::texts(const std::string& sql, std::int64_t key) {
    std::vector<std::string> list;
    auto st = db.query(sql, key);
    while (st.step()) list.push_back(st.text(0));
    return list;
}

}  // namespace sk::test
