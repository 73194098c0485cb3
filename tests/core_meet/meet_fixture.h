#pragma once
// A fresh program home and a new Team database for each test, with short ways to store the rows
// meet operations work on.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/app/session.h"
#include "support/fresh_session.h"

namespace sk::test {

// A result row as a test states it; unset fields take the value of a plain 100 m result.
struct ResultRow {
    std::int64_t athlete = 1;
    std::string kind = "I";
    int event = 1;
    std::int64_t distance = 100;
    std::string unit = "M";
    std::optional<std::string> note{};
    std::int32_t score = 1100;
    std::optional<std::int64_t> sortId{};  // the score when not given
    int nt = 0;
    std::int64_t team = 1;
    std::int64_t meet = 1;
    std::optional<std::int64_t> meetEvent{};  // a key of its own when not given
    std::optional<int> rank{};
};

// A meet event (MTEVENT) as a test states it.
struct MeetEventRow {
    std::int64_t meet = 1;
    int event = 1;
    std::int64_t distance = 100;
    std::string unit = "M";
    std::string note{};
    std::string sex = "M";
    int loHi = 99;
    std::string kind = "I";
    std::int64_t multiEventId = 0;
    std::string letter{};
};

class MeetTest : public FreshSession {
protected:
    MeetTest();

    Database& db() { return session().db(); }

    std::int64_t addResult(const ResultRow& row);
    std::int64_t addMeetEvent(const MeetEventRow& row);
    std::optional<std::int64_t> rankOf(std::int64_t result);
    // RANK of every result.
    std::map<std::int64_t, std::optional<std::int64_t>> ranks();
    // The ranks every result should have, worked out by the engine's own window functions.
    std::map<std::int64_t, std::optional<std::int64_t>> expectedRanks();
    // The number of rows changed on the connection so far.
    std::int64_t changesSoFar();

    std::filesystem::path file = home / "team.mdb";

private:
    std::int64_t nextMeetEvent_ = 1000;
    int nextEventNumber_ = 1;
};

}  // namespace sk::test
