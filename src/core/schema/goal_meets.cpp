#include "core/schema/goal_meets.h"

#include <vector>

namespace sk::schema {
namespace {

struct GoalEvent {
    std::int64_t key;
    std::int64_t event, distance;
};

// The goal meet's event of `sex` for the same event and distance, added as a copy of `shared` with
// the next event number when the meet has none.
std::int64_t eventOfSex(Database& db, std::int64_t meet, const GoalEvent& shared, const char* sex) {
    if (auto key = db.scalarInt("SELECT MTEVENT FROM MTEVENT WHERE MEET = ? AND EVENT = ? AND DISTANCE = ? AND SEX = ?",
                                meet, shared.event, shared.distance, sex))
        return *key;
    std::string copied;
    for (const auto& field : db.fields("MTEVENT"))
        if (!sameName(field, "MTEVENT") && !sameName(field, "SEX") && !sameName(field, "MTEV"))
            copied += quoteName(field) + ", ";
    db.exec("INSERT INTO MTEVENT (" + copied + "SEX, MTEV) SELECT " + copied +
                "?, (SELECT COALESCE(MAX(MTEV), 0) + 1 FROM MTEVENT WHERE MEET = ?) FROM MTEVENT WHERE MTEVENT = ?",
            sex, meet, shared.key);
    return db.lastInsertId();
}

void splitSharedEvents(Database& db, std::int64_t meet) {
    std::vector<GoalEvent> shared;
    auto st = db.query("SELECT MTEVENT, EVENT, DISTANCE FROM MTEVENT WHERE MEET = ? AND COALESCE(SEX, '') NOT IN "
                       "('M', 'F') ORDER BY MTEV",
                       meet);
    while (st.step()) shared.push_back({st.int64(0), st.int64(1), st.int64(2)});

    for (const auto& event : shared) {
        for (const char* sex : {"M", "F"}) {
            const std::int64_t target = eventOfSex(db, meet, event, sex);
            db.exec("UPDATE RESULT SET MTEVENT = ? WHERE MEET = ? AND MTEVENT = ? "
                    "AND ATHLETE IN (SELECT Athlete FROM ATHLETE WHERE Sex = ?) "
                    "AND NOT EXISTS (SELECT 1 FROM RESULT AS other WHERE other.MEET = RESULT.MEET "
                    "AND other.ATHLETE = RESULT.ATHLETE AND other.I_R = RESULT.I_R AND other.MTEVENT = ? "
                    "AND COALESCE(other.F_P, '') = COALESCE(RESULT.F_P, ''))",
                    target, meet, event.key, sex, target);
        }
        db.exec("DELETE FROM MTEVENT WHERE MTEVENT = ? AND NOT EXISTS (SELECT 1 FROM RESULT WHERE MTEVENT = ?)",
                event.key, event.key);
    }
}

}  // namespace

void UpdateGoalMeets(Database& db) {
    for (const char* course : {"O", "I"}) {
        std::vector<std::int64_t> meets;
        auto st = db.query("SELECT MEET FROM MEET WHERE substr(MNAME, 1, 5) = 'Goals' COLLATE NOCASE AND OUT_DOOR = ?",
                           course);
        while (st.step()) meets.push_back(st.int64(0));
        for (auto meet : meets) splitSharedEvents(db, meet);
    }
}

}  // namespace sk::schema
