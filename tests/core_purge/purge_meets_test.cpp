#include <csignal>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/app/open_database.h"
#include "core/backup/backup.h"
#include "core/db/transaction.h"
#include "core/domain/purge.h"
#include "core_records/records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;

constexpr const char* kMeetTables[] = {"MEET", "ENTRY", "RESULT", "MTEVENT", "MTEVENTE", "RELAY"};

class PurgeMeetsTest : public RecordsTest {
protected:
    std::int64_t team = addTeam("TMA");

    // A meet with `results` results and one row of each other table that belongs to it.
    std::int64_t addFullMeet(const std::string& name, const std::string& start, const std::string& type = "",
                             int results = 1) {
        const auto meet = addMeet(name, start);
        db().exec("UPDATE MEET SET MTYPE = ? WHERE MEET = ?", type, meet);
        const auto athlete = addAthlete(team, name, "Al", "M");
        for (int event = 1; event <= results; ++event) addResult(meet, athlete, "I", event, team);
        addEntry(meet, athlete, "I", 1, team);
        addRelay(meet, team, 1, athlete);
        db().exec("INSERT INTO MTEVENT (MEET, MTEV) VALUES (?, 1)", meet);
        db().exec("INSERT INTO MTEVENTE (MEET, MTEV) VALUES (?, 1)", meet);
        return meet;
    }

    // The rows of each table that belong to `meet`.
    std::map<std::string, std::int64_t> rowsOf(std::int64_t meet) {
        std::map<std::string, std::int64_t> rows;
        for (const std::string table : kMeetTables)
            rows[table] = count("SELECT count(*) FROM " + table + " WHERE MEET = ?", meet);
        return rows;
    }

    std::vector<std::string> listed(const MeetListFilter& filter) {
        const auto meets = ListPurgeableMeets(db(), filter);
        EXPECT_TRUE(meets);
        std::vector<std::string> labels;
        for (const auto& m : meets.value_or(std::vector<PurgeableMeet>{})) labels.push_back(m.label);
        return labels;
    }
};

TEST_F(PurgeMeetsTest, TheListIsFilteredByDatesAndTypeNewestFirst) {
    addFullMeet("Opener", "2023-03-04", "HS");
    addFullMeet("Relays", "2024-04-13 10:00:00", "INV");
    addFullMeet("Finals", "2024-05-18", "HS");
    test::ScriptedUi ui;
    EXPECT_EQ(listed({}), (std::vector<std::string>{"18-May-24  Finals", "13-Apr-24  Relays", "04-Mar-23  Opener"}));
    const auto april = parseIsoDate("2024-04-13");
    EXPECT_EQ(listed({.useSince = true, .since = april}),
              (std::vector<std::string>{"18-May-24  Finals", "13-Apr-24  Relays"}));
    EXPECT_EQ(listed({.useUntil = true, .until = april}),
              (std::vector<std::string>{"13-Apr-24  Relays", "04-Mar-23  Opener"}));
    EXPECT_EQ(listed({.meetType = "HS"}), (std::vector<std::string>{"18-May-24  Finals", "04-Mar-23  Opener"}));
    EXPECT_TRUE(ui.messages().empty());

    // Since later than until: nothing fits.
    EXPECT_TRUE(listed({.useSince = true, .since = parseIsoDate("2024-05-01"), .useUntil = true,
                        .until = parseIsoDate("2024-04-01")})
                    .empty());
    EXPECT_EQ(ui.messages().back(), "No meets fit your criteria.");

    // A ticked bound without its date is refused.
    EXPECT_EQ(ListPurgeableMeets(db(), {.useSince = true}), std::nullopt);
    EXPECT_EQ(ui.messages().back(), "Please select a Since Date or uncheck 'Use Since'");
    EXPECT_EQ(ListPurgeableMeets(db(), {.useUntil = true}), std::nullopt);
    EXPECT_EQ(ui.messages().back(), "Please select a Until Date or uncheck 'Use Until'");
}

TEST_F(PurgeMeetsTest, RemovesEverythingOfTheChosenMeetsOnly) {
    const auto gone = addFullMeet("Opener", "2023-03-04");
    const auto alsoGone = addFullMeet("Relays", "2024-04-13");
    const auto kept = addFullMeet("Finals", "2024-05-18");
    const auto keptRows = rowsOf(kept);

    test::ScriptedUi ui;
    ui.answer("This will completely remove the selected meets.", Answer::No);
    EXPECT_EQ(PurgeMeets(db(), {gone}), 0);
    EXPECT_EQ(rowsOf(gone), keptRows);

    ui.answer("This will completely remove the selected meets.", Answer::Yes);
    EXPECT_EQ(PurgeMeets(db(), {gone, alsoGone}), 2);
    EXPECT_TRUE(ui.showed("2 meet(s) removed."));
    EXPECT_TRUE(ui.showed(" Purging Complete... "));
    // The database as it was before the purge is kept in the backup folder.
    EXPECT_TRUE(std::filesystem::exists(backup::backupFolder() / "KRDL4-1Archive-team-01.zip"));
    for (const auto meet : {gone, alsoGone})
        for (const auto& [table, rows] : rowsOf(meet)) EXPECT_EQ(rows, 0) << table;
    EXPECT_EQ(rowsOf(kept), keptRows);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), 3);
}

// The purge runs in a child process that is killed while it works through the meets: every meet
// is then either whole or gone, and the file passes the engine's integrity check.
TEST_F(PurgeMeetsTest, AKilledPurgeLeavesEveryMeetWholeOrGone) {
    constexpr int kMeets = 12, kResultsPerMeet = 1500, kKillAfter = 3;
    std::vector<std::int64_t> meets;
    {
        Transaction transaction(db());
        for (int i = 0; i < kMeets; ++i)
            meets.push_back(addFullMeet("Meet " + std::to_string(i), "2024-04-" + std::to_string(10 + i), "",
                                        kResultsPerMeet));
        transaction.commit();
    }
    std::map<std::int64_t, std::map<std::string, std::int64_t>> whole;
    for (const auto meet : meets) whole[meet] = rowsOf(meet);
    const auto file = session().path();
    CloseCurrentDB();

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Tells the parent of each meet it starts on; answers Yes.
        struct ChildUi final : Ui {
            int out;
            explicit ChildUi(int fd) : out(fd) {}
            void message(std::string_view, std::string_view, Icon) override {}
            Answer ask(std::string_view, std::string_view, Buttons, Icon) override { return Answer::Yes; }
            void status(std::string_view) override {}
            bool progress(std::string_view text, long long, long long) override {
                if (text != " Purging Meets... ") return true;  // the silent backup before the purge
                const char note = 'm';
                return write(out, &note, 1) == 1;
            }
        } childUi(pipeEnds[1]);
        close(pipeEnds[0]);
        ScopedUi scoped(childUi);
        if (openDatabase(file)) PurgeMeets(session().db(), meets);
        _exit(0);
    }
    close(pipeEnds[1]);
    char note;
    for (int started = 0; started <= kKillAfter && read(pipeEnds[0], &note, 1) == 1;) ++started;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the purge ended before it was killed";

    ASSERT_TRUE(openDatabase(file));
    EXPECT_TRUE(db().integrityCheck().empty());
    int gone = 0;
    for (const auto meet : meets) {
        const auto rows = rowsOf(meet);
        if (rows.at("MEET") == 0) {
            ++gone;
            for (const auto& [table, n] : rows) EXPECT_EQ(n, 0) << "meet " << meet << " " << table;
        } else {
            EXPECT_EQ(rows, whole[meet]) << "meet " << meet;
        }
    }
    EXPECT_GE(gone, kKillAfter);
    EXPECT_LT(gone, kMeets);
}

}  // namespace
}  // namespace sk
