/*
 * Fills a new database file with a generated club: teams, athletes, meets, their events, relays,
 * results and splits. generateTeamDatabase works in one transaction, dropping the existing RESULT
 * indexes first and rebuilding them after all rows and the optional re-rank. Writer holds one
 * prepared insert per table, and Generation carries the plan, the main Random, the written rows
 * and the running counts from meet to meet. Meets run in date order with quotas that spread the
 * remaining results evenly, and extra meets take whatever the schedule could not hold.
 */
#include "team_generator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/db/transaction.h"
#include "core/schema/team_tables.h"
#include "core/domain/ranking.h"
#include "generated_results.h"
#include "meet_schedule.h"
#include "roster.h"

namespace sk::bench {
namespace {

// The meets a team goes to in a season, and how many teams come to a meet on average.
constexpr int kMeetsPerTeamSeason = 10;
constexpr double kTeamsPerMeet = 1.5;
constexpr int kCacheKiB = 512 * 1024;

// Empty text and, below, key 0 are bound as NULL.
std::optional<std::string> textOrNull(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}
std::optional<Key> keyOrNull(Key key) { return key == 0 ? std::nullopt : std::optional<Key>(key); }

// Prepared inserts for every table the generator fills.
class Writer {
public:
    explicit Writer(Database& db)
        : team_(db.prepare("INSERT INTO TEAM (Team, TCode, TName, Short, TCity, TCntry, TType, NumAth) "
                           "VALUES (?, ?, ?, ?, ?, 'USA', ?, ?)")),
          athlete_(db.prepare("INSERT INTO ATHLETE (Athlete, Team, \"Group\", SubGr, Last, First, Initial, Sex, "
                              "Birth, Class, ID_NO, Inactive, Comp_No) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          meet_(db.prepare("INSERT INTO MEET (MEET, MNAME, START, \"END\", AGEUP, LOCATION, MTYPE, AGEGROUPS, "
                           "OUT_DOOR, MEET_KIND, TEAMS_IN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          meetEvent_(db.prepare("INSERT INTO MTEVENT (MEET, MTEV, MTEVX, LO_HI, MTEVENT, DISTANCE, EVENT, SEX, I_R, "
                                "EV_SPEC, EVENT_YM, SESSION, MultiEventID, AthsInRelay) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)")),
          relay_(db.prepare("INSERT INTO RELAY (RELAY, MEET, LO_HI, TEAM, LETTER, SEX, \"ATH(1)\", \"ATH(2)\", "
                            "\"ATH(3)\", \"ATH(4)\", DISTANCE, EVENT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          result_(db.prepare("INSERT INTO RESULT (RESULT, MEET, ATHLETE, I_R, TEAM, SCORE, F_P, EX, NT, DISTANCE, "
                             "EVENT, MTEVENT, POINTS, TIMING, PLACE, RANK, TRANK, SORT_ID, WIND, MARK_YD, EV_SPEC, "
                             "MultiResultID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?)")),
          split_(db.prepare("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, ?, ?)")) {}

    void team(const GeneratedTeam& t, std::int64_t members) {
        // TCity repeats the short name, TType is SCH or AGE, and NumAth is the count the caller
        // passes.
        run(team_.bindAll(t.key, t.code, t.name, t.shortName, t.shortName, t.school ? "SCH" : "AGE", members));
    }

    void athlete(const GeneratedAthlete& a, const GeneratedTeam& team, int lastSeason) {
        const AthleteName name = athleteName(a.key, a.sex);
        static const char* const kClasses[] = {"FR", "SO", "JR", "SR"};
        const int ageNow = lastSeason - int(a.birth.year());
        // Class follows the age reached in the last season: 14 or less is FR, 15 SO, 16 JR, 17 or
        // more SR; club athletes get none.
        const std::string schoolYear = team.school ? kClasses[std::clamp(ageNow - 14, 0, 3)] : "";
        // Group is "B" for keys divisible by 3, "G" otherwise; Inactive holds when the career ends
        // before the last season.
        run(athlete_.bindAll(a.key, team.key, a.key % 3 ? "G" : "B", team.school ? "S" : "AG", name.last, name.first,
                             name.initial, a.sex, a.birth, schoolYear, "ID" + std::to_string(100000 + a.key),
                             a.lastSeason < lastSeason, a.key));
    }

    void meet(const GeneratedMeet& m, int teamsIn) {
        const char* kind = m.setting == MeetSetting::CrossCountry ? "C" : "T";
        // START, END and AGEUP all take the start day, so a meet spans one day.
        run(meet_.bindAll(m.key, m.name, m.start, m.start, m.start, m.location, m.school ? "HS" : "AG",
                          m.school ? "O" : "A", m.setting == MeetSetting::Indoor ? "I" : "O", kind, teamsIn));
    }

    void meetEvent(Key meet, const GeneratedMeetEvent& e) {
        // The unit goes into EVENT_YM, and MultiEventID is NULL except on sub-events.
        run(meetEvent_.bindAll(meet, e.mtev, e.mtevx, e.loHi, e.key, e.distance, e.event, e.sex, e.ir, e.evSpec,
                               e.unit, keyOrNull(e.multiEvent), e.legs));
    }

    void relay(Key meet, const GeneratedRelay& r) {
        const GeneratedMeetEvent& e = *r.meetEvent;
        // at() throws std::out_of_range when a relay has fewer than four runners.
        run(relay_.bindAll(r.key, meet, e.loHi, r.team, r.letter, e.sex, r.runners.at(0), r.runners.at(1),
                           r.runners.at(2), r.runners.at(3), e.distance, e.event));
    }

    // An imported meet leaves empty notes and flags unset rather than empty.
    void result(const GeneratedMeet& m, const GeneratedResult& r) {
        const GeneratedMeetEvent& e = *r.meetEvent;
        const auto note = m.imported ? textOrNull(e.evSpec) : std::optional<std::string>(e.evSpec);
        run(result_.bindAll(r.key, m.key, r.athlete, r.ir, r.team, r.score, r.round, textOrNull(r.exhibition),
                            r.special, r.distance, e.event, e.key, r.points, textOrNull(r.timing), r.place, r.sortKey,
                            textOrNull(r.wind), e.unit, note, keyOrNull(r.multiResult)));
        for (std::size_t i = 0; i < r.splits.size(); ++i) run(split_.bindAll(r.key, int(i) + 1, r.splits[i]));
    }

private:
    // Resetting after each execute lets the same statement be bound again for the next row.
    static void run(Statement& st) {
        st.execute();
        st.reset();
    }

    Statement team_, athlete_, meet_, meetEvent_, relay_, result_, split_;
};

// The brace list in generateTeamDatabase fills members in declaration order, so a new member needs
// its place there; plan and progress are references that must outlive this object.
struct Generation {
    const TeamDbPlan& plan;
    const GeneratorProgress& progress;
    Random random;
    Writer writer;
    std::vector<GeneratedTeam> teams;
    std::vector<GeneratedAthlete> athletes;
    TeamDbCounts counts;
    Key nextMeetEvent = 1;
    NextKeys keys;

    // The teams that come to a meet: one or more of its kind, enough to fill the quota when they can.
    std::vector<const GeneratedAthlete*> pool(const GeneratedMeet& meet, std::int64_t quota, int& teamsIn) {
        std::vector<std::size_t> kind;
        for (std::size_t t = 0; t < teams.size(); ++t)
            if (teams[t].school == meet.school) kind.push_back(t);
        // When no team matches the meet's kind, every team may come.
        if (kind.empty())
            for (std::size_t t = 0; t < teams.size(); ++t) kind.push_back(t);
        random.shuffle(kind);
        std::vector<const GeneratedAthlete*> pool;
        // One team with chance 0.6, two with 0.3 and three with 0.1.
        const int wanted = random.chance(0.6) ? 1 : random.chance(0.75) ? 2 : 3;
        teamsIn = 0;
        // Teams join in shuffled order until both the wanted count and the quota are met: with
        // quota 100 and 40 active athletes in the first team, 80 < 100 brings a second. The pool
        // stays short when teams run out.
        for (std::size_t t : kind) {
            // About two results per athlete who comes.
            if (teamsIn >= wanted && std::int64_t(pool.size()) * 2 >= quota) break;
            ++teamsIn;
            for (const GeneratedAthlete& a : athletes)
                if (a.team == t && a.activeIn(meet.season)) pool.push_back(&a);
        }
        return pool;
    }

    void runMeetAndWrite(GeneratedMeet& meet, std::int64_t quota) {
        meet.key = ++counts.meets;
        // The fork takes one draw from the main stream; the programme and results draw from
        // meetRandom, while pool still draws from the main stream.
        Random meetRandom(random.fork());
        int teamsIn = 0;
        auto athletesIn = pool(meet, quota, teamsIn);
        const auto events = meetProgramme(meetRandom, meet, nextMeetEvent);
        // The meet and all its events are written even when the plan's total then cuts its results
        // short.
        writer.meet(meet, teamsIn);
        for (const GeneratedMeetEvent& e : events) writer.meetEvent(meet.key, e);
        counts.meetEvents += std::int64_t(events.size());
        const MeetResults results = runMeet(meetRandom, meet, events, std::move(athletesIn), teams, quota, keys);
        for (const GeneratedResult& r : results.results) {
            // Stops exactly at plan.results, even in the middle of a meet.
            if (counts.results == plan.results) break;
            if (r.relay) {
                // The relay row is written before the result that refers to it.
                writer.relay(meet.key, results.relays[*r.relay]);
                ++counts.relays;
            }
            writer.result(meet, r);
            ++counts.results;
            counts.splits += std::int64_t(r.splits.size());
            if (progress && counts.results % 50'000 == 0) progress(counts.results, plan.results);
        }
    }
};

}  // namespace

int TeamDbPlan::athleteCount() const {
    if (athletes > 0) return athletes;
    // A career of L seasons (1 to 6, as the roster draws them) overlaps L*S/(S+L-1) of S seasons
    // on average; about 14 results per athlete in each season he competes.
    double activeShare = 0;
    // With 12 seasons the share is (1/12 + 2/13 + 3/14 + 4/15 + 5/16 + 6/17) / 6 ≈ 0.231, so a
    // million results give 1,000,000 / 168 / 0.231 ≈ 25,800 athletes.
    for (int length = 1; length <= 6; ++length) activeShare += double(length) / (seasons + length - 1) / 6;
    return std::max(60, int(std::lround(double(results) / (14.0 * seasons) / activeShare)));
}

// Keeps every default but the seed.
TeamDbPlan TeamDbPlan::small(std::uint64_t seed) {
    TeamDbPlan plan;
    plan.seed = seed;
    return plan;
}

TeamDbPlan TeamDbPlan::large(std::uint64_t seed) {
    TeamDbPlan plan;
    plan.seed = seed;
    plan.results = 1'000'000;
    plan.seasons = 12;
    plan.teams = 8;
    return plan;
}

TeamDbCounts generateTeamDatabase(const std::filesystem::path& file, const TeamDbPlan& plan,
                                  const GeneratorProgress& progress) {
    // The plan is checked before any file is created.
    if (plan.results < 0 || plan.seasons < 1 || plan.teams < 1) throw std::invalid_argument("Impossible plan");
    if (!createDatabase(file)) throw std::runtime_error("Cannot create the database " + file.string());
    Database& db = session().db();
    // The whole file fits in the engine's page cache: written once, at the commit.
    db.exec("PRAGMA cache_size = -" + std::to_string(kCacheKiB));
    Transaction transaction(db);
    // Results go in faster without their indexes, which are built once at the end.
    std::vector<IndexDef> resultIndexes;
    // Only indexes that exist are dropped and remembered, so exactly these are built again.
    for (const IndexDef& index : schema::teamTable("RESULT").def.indexes)
        if (db.indexExists("RESULT", index.name)) {
            db.dropIndex("RESULT", index.name);
            resultIndexes.push_back(index);
        }
    Generation g{plan, progress, Random(plan.seed), Writer(db), makeTeams(plan.teams), {}, {}, 1, {}};
    const int firstSeason = plan.lastSeason - plan.seasons + 1;
    g.athletes = makeAthletes(g.random, plan.athleteCount(), g.teams, firstSeason, plan.lastSeason);
    for (const GeneratedTeam& t : g.teams)
        g.writer.team(t, std::count_if(g.athletes.begin(), g.athletes.end(),
                                       [&](const GeneratedAthlete& a) { return g.teams[a.team].key == t.key; }));
    for (const GeneratedAthlete& a : g.athletes) g.writer.athlete(a, g.teams[a.team], plan.lastSeason);
    g.counts.teams = std::int64_t(g.teams.size());
    g.counts.athletes = std::int64_t(g.athletes.size());

    // Eight teams give int(8 * 10 / 1.5) = 53 meets per season, with at least 6.
    const int perSeason = std::max(6, int(plan.teams * kMeetsPerTeamSeason / kTeamsPerMeet));
    auto schedule = makeSchedule(g.random, perSeason, firstSeason, plan.lastSeason);
    for (std::size_t i = 0; i < schedule.size() && g.counts.results < plan.results; ++i) {
        const auto left = std::int64_t(schedule.size() - i);
        // The quota is the ceiling of the remaining results over the meets left: 1,000,000 over
        // 636 meets gives 1,573 for the first.
        g.runMeetAndWrite(schedule[i], (plan.results - g.counts.results + left - 1) / left);
    }
    // Results the planned meets could not hold go to extra meets at the end of the last season.
    for (int serial = 1, empty = 0; g.counts.results < plan.results; ++serial) {
        GeneratedMeet meet = extraMeet(g.random, plan.lastSeason, serial);
        const std::int64_t before = g.counts.results;
        g.runMeetAndWrite(meet, plan.results - g.counts.results);
        // Counts consecutive extra meets that add no result; any result resets it to 0.
        empty = g.counts.results == before ? empty + 1 : 0;
        if (empty == 20) throw std::runtime_error("No athlete is left to compete in the last season");
    }
    // Ranking runs inside the transaction, before the indexes are rebuilt and before the commit.
    if (plan.ranked) ReRankAll(db, false);
    for (const IndexDef& index : resultIndexes) db.createIndex("RESULT", index);
    transaction.commit();
    if (progress) progress(g.counts.results, plan.results);
    CloseCurrentDB();
    return g.counts;
}

}  // namespace sk::bench
