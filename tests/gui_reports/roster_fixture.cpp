/*
 * Builds the database the report tests compose from. It creates RATHINFO with one row per athlete
 * and RPTWINSK with the title and header lines, then fills the athlete rows inside one
 * transaction. Every column is derived from the athlete's number, which makes counts predictable.
 * composeOrFail runs a report request and fails the test when composing reports an error or did
 * not apply its sort.
 */
#include "roster_fixture.h"

#include <gtest/gtest.h>

namespace sk::test {

Database makeRosterDatabase(const std::filesystem::path& file, const std::vector<RosterTeam>& teams) {
    Database db = Database::create(file);
    db.exec("CREATE TABLE RATHINFO (TEAM TEXT, TNAME TEXT, NAME TEXT, LAST TEXT, FIRST TEXT, INITIAL TEXT, SEX TEXT, "
            "AGE INTEGER, BIRTH TEXT, CLASS TEXT, GROUPCODES TEXT, ID_NO TEXT, INACTIVE INTEGER, MAILTO TEXT, ADDR TEXT, "
            "SECADDR TEXT, CITYSTZIP TEXT, CNTRY TEXT, EMERCONTACT TEXT, EMERPHONE TEXT, DOCTORNAME TEXT, "
            "DOCTORPHONE TEXT, MEDCONDITION TEXT, MEDICATION TEXT)");
    db.exec("CREATE TABLE RPTWINSK (Title TEXT, header1 TEXT, header2 TEXT, TeamLine TEXT)");
    db.exec("INSERT INTO RPTWINSK VALUES ('Team Roster', 'Northside Striders Athletics', 'Spring Season', 'All Teams')");
    // One transaction around all inserts, committed after the loop.
    db.exec("BEGIN");
    for (const auto& team : teams)
        for (int n = 1; n <= team.athletes; ++n) {
            // Last names repeat across teams (Runner101 upward), and the first names carry the
            // team code.
            const std::string last = "Runner" + std::to_string(100 + n);
            const std::string first = team.code + "First";
            // For n = 4: male, age 16, born 2010-04-05, ID "<code>-4", active, no secondary
            // address, and Asthma as the condition; every tenth athlete is inactive.
            db.exec("INSERT INTO RATHINFO VALUES (?, ?, ?, ?, ?, 'Q', ?, ?, ?, '10', 'SPR', ?, ?, ?, ?, ?, ?, 'USA', ?, "
                    "'555-0100', 'Dr Lee', '555-0199', ?, '')",
                    team.code, team.name, last + ", " + first + " Q", last, first, n % 2 ? "F" : "M", 12 + n % 7,
                    "2010-04-0" + std::to_string(1 + n % 9), team.code + "-" + std::to_string(n), n % 10 == 0 ? 1 : 0,
                    "Family " + last, std::to_string(n) + " Track Lane", n % 3 ? "" : "Apt " + std::to_string(n),
                    "Springfield, IL 62701", "Parent of " + first, n % 4 ? "" : "Asthma");
        }
    db.exec("COMMIT");
    return db;
}

reports::ReportDocument composeOrFail(Database& db, const reports::ReportRequest& request,
                                      const reports::TextMetrics& metrics) {
    auto result = reports::composeReport(db, request, metrics);
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.sortApplied);
    // After a failure an empty document is returned, so the calling test goes on to its own
    // checks.
    return result.document.value_or(reports::ReportDocument{});
}

}  // namespace sk::test
