/*
 * Extends the reports test fixture with helpers that insert teams, athletes, meets, meet events
 * and results into the team database and return each new row's id. It also has a helper that runs
 * a prepared report and flattens its printed bands into strings. Callers store rows parent first:
 * a team and a meet, then meet events under the meet, then results that name both. The helpers
 * pass ids through as given and do not check them. ResultSpec supplies defaults, so a test sets
 * only the fields it cares about with designated initializers.
 */
#pragma once
// A Team database with short ways to store the teams, athletes, meets, meet events, results and
// relays the meet reports read.

#include <cstdint>
#include <string>

#include "core/reports/report_run.h"
#include "reports_fixture.h"

namespace sk::test {

// Argument bundle for addResult. The defaults describe an unplaced individual ("I") result for
// event 1 over 100 with score 1200 for team 1. The meet, athlete and meet event ids start at 0,
// and every test here sets them.
struct ResultSpec {
    std::int64_t meet = 0, athlete = 0, team = 1, meetEvent = 0;
    int event = 1;
    long distance = 100;
    // Stored as an integer mark; the report tests read 1200 back as 12.00 and 4500 as 45.00.
    std::int32_t score = 1200;
    std::string kind = "I";
    int place = 0;
    std::int64_t points = 0;  // hundredths
    // Id of the combined-event total this row belongs to; 0 leaves the row outside any combined
    // event.
    std::int64_t multiResult = 0;
    int rank = 1;
};

class MeetReportsTest : public ReportsTest {
protected:
    std::int64_t addTeam(const std::string& code, const std::string& name = {}) {
        teamDb().exec("INSERT INTO TEAM (TCode, TName) VALUES (?, ?)", code, name);
        return teamDb().lastInsertId();
    }
    std::int64_t addAthlete(const std::string& last, const std::string& sex = "M", std::int64_t team = 1,
                            bool inactive = false) {
        // First name and birth date are the same for every athlete, which is why reports print
        // names such as "A Ames".
        teamDb().exec("INSERT INTO ATHLETE (Last, First, Sex, Team, Inactive, Birth) VALUES (?, 'A', ?, ?, ?, "
                      "'2008-03-01')",
                      last, sex, team, inactive);
        return teamDb().lastInsertId();
    }
    std::int64_t addMeet(const std::string& name, const std::string& start = "2026-05-02") {
        // START and END both take the start date, so every meet lasts one day; END is quoted
        // because it is an SQL keyword.
        teamDb().exec("INSERT INTO MEET (MNAME, START, \"END\", OUT_DOOR) VALUES (?, ?, ?, 'O')", name, start, start);
        return teamDb().lastInsertId();
    }
    std::int64_t addMeetEvent(std::int64_t meet, int event, long distance, const std::string& sex = "M",
                              const std::string& kind = "I", std::int64_t multiEvent = 0,
                              const std::string& letter = {}) {
        // A sub-event takes its combined event's number.
        const auto number =
            multiEvent > 0 ? teamDb().scalarInt("SELECT MTEV FROM MTEVENT WHERE MTEVENT = ?", multiEvent)
                           : teamDb().scalarInt("SELECT COALESCE(MAX(MTEV), 0) + 1 FROM MTEVENT WHERE MEET = ?", meet);
        // MTEV is the meet's highest number plus one, or the combined event's own number for a
        // sub-event. At County Champs the 100 m gets 1, the decathlon 2, its two sub-events also 2
        // (told apart by MTEVX letter), and the relay 3.
        teamDb().exec("INSERT INTO MTEVENT (MEET, MTEV, MTEVX, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R, "
                      "MultiEventID) VALUES (?, ?, ?, ?, ?, 'M', ?, 99, ?, ?)",
                      meet, *number, letter, event, std::int64_t{distance}, sex, kind, multiEvent);
        return teamDb().lastInsertId();
    }
    std::int64_t addResult(const ResultSpec& r) {
        // SCORE is bound twice, once for SCORE and once for SORT_ID; F_P, NT and MARK_YD are
        // always written as 'F', 0 and 'M'.
        teamDb().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, NT, DISTANCE, EVENT, MTEVENT, "
                      "SORT_ID, MARK_YD, PLACE, POINTS, RANK, MultiResultID) "
                      "VALUES (?, ?, ?, ?, ?, 'F', 0, ?, ?, ?, ?, 'M', ?, ?, ?, ?)",
                      r.meet, r.athlete, r.kind, r.team, r.score, std::int64_t{r.distance}, r.event, r.meetEvent,
                      r.score, r.place, r.points, r.rank, r.multiResult);
        return teamDb().lastInsertId();
    }

    // Each printed detail and summary band of the report laid out, its texts joined by " | ".
    std::vector<std::string> printed(const std::optional<reports::RunChoice>& choice) {
        std::vector<std::string> bands;
        // A preparation that returned nothing gives an empty list, so callers can pass run(...)
        // straight in.
        if (!choice) return bands;
        const reports::EstimatedMetrics metrics;
        const auto document = reports::RunReport(reportDb(), *choice, metrics);
        // EXPECT_TRUE records the failure without returning, so the guard below is what keeps the
        // empty optional from being dereferenced.
        EXPECT_TRUE(document);
        if (!document) return bands;
        for (const auto& page : document->pages)
            for (const auto& band : page.bands) {
                // Label bands count as well as detail and summary bands, so three award labels
                // give three strings; every other band kind is skipped.
                if (band.kind != reports::BandKind::Detail && band.kind != reports::BandKind::Summary &&
                    band.kind != reports::BandKind::Label)
                    continue;
                std::string line;
                // The separator goes only between texts, so a band with one text yields that text
                // alone and a band with none yields an empty string.
                for (const auto& text : band.texts) line += (line.empty() ? "" : " | ") + text;
                bands.push_back(line);
            }
        return bands;
    }
};

}  // namespace sk::test
