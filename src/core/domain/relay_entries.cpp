#include "core/domain/relay_entries.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/savepoint.h"
#include "core/domain/relay_legs.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

constexpr std::string_view kProcedure = "frmRelayEntry.AddRelayRunner";

struct RelayTeam {
    std::int64_t meet = 0;
    std::int64_t team = 0;
    std::string letter;
    std::array<std::int64_t, kRelayLegCount> legs{};
};

std::optional<RelayTeam> loadRelay(Database& db, std::int64_t relay) {
    std::string sql = "SELECT MEET, TEAM, LETTER";
    for (int leg = 1; leg <= kRelayLegCount; ++leg) sql += ", " + relayLegField(leg);
    auto st = db.query(sql + " FROM RELAY WHERE RELAY = ?", relay);
    if (!st.step()) return std::nullopt;
    RelayTeam team{st.int64(0), st.int64(1), st.text(2), {}};
    for (int leg = 0; leg < kRelayLegCount; ++leg) team.legs[static_cast<std::size_t>(leg)] = st.int64(3 + leg);
    return team;
}

std::string athleteName(Database& db, std::int64_t athlete) {
    auto st = db.query("SELECT First, Last FROM ATHLETE WHERE Athlete = ?", athlete);
    if (!st.step()) return std::to_string(athlete);
    return st.text(0).empty() ? st.text(1) : st.text(0) + " " + st.text(1);
}

bool refuse(const std::string& text) {
    showMessage(text);
    return false;
}

// A relay's runners changed: its RELAY row and entries of its event.
bool announceRunners(bool done, std::int64_t relay) {
    if (done) announceChange("ENTRY");
    return announceIf(done, "RELAY", relay);
}

}  // namespace

bool AddRelayRunner(Database& db, std::int64_t relay, std::int64_t meetEvent, int leg, std::int64_t athlete) {
    const bool done = runProcedure(kProcedure, [&] {
        const auto team = loadRelay(db, relay);
        if (!team) return refuse(GetLocalString(10050, "You must add a relay first."));
        const std::string name = athleteName(db, athlete);
        const auto letterOfRunner = [&]() -> std::optional<std::string> {
            auto st = db.query("SELECT Misc FROM ENTRY WHERE Meet = ? AND MtEvent = ? AND Athlete = ? AND I_R = 'E'",
                               team->meet, meetEvent, athlete);
            return st.step() ? std::optional(st.text(0)) : std::nullopt;
        }();
        const bool onALeg = std::find(team->legs.begin(), team->legs.end(), athlete) != team->legs.end();
        if (onALeg || (letterOfRunner && sameName(*letterOfRunner, team->letter)))
            return refuse(name + GetLocalString(10051, " is already in this relay.") + "\r\n" +
                          GetLocalString(
                              10052, "However, they may be added as an alternate on a different letter relay."));
        if (letterOfRunner)
            return refuse(name + GetLocalString(10053, " is on the ") + *letterOfRunner +
                          GetLocalString(10054, " relay.") + "\r\n" +
                          GetLocalString(10055, "They may be ONLY added as an alternate on this relay."));
        if (leg > 0) {
            const std::int64_t runner = team->legs.at(static_cast<std::size_t>(leg - 1));
            if (runner != 0)
                return refuse(GetLocalString(10056, "You must remove ") + athleteName(db, runner) +
                              GetLocalString(10057, " from that relay position first.") + "\r\n" +
                              GetLocalString(10058, "To remove an athlete from a relay, double-click on their name."));
        }
        Savepoint work(db);
        if (leg > 0)
            db.exec("UPDATE RELAY SET " + relayLegField(leg) + " = ? WHERE RELAY = ?", athlete, relay);
        db.exec("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent, Misc, Score) VALUES (?, ?, 'E', ?, ?, ?, 0)",
                team->meet, athlete, team->team, meetEvent, team->letter);
        db.exec("UPDATE ENTRY SET Ex = ? WHERE Meet = ? AND MtEvent = ? AND Athlete = ? AND I_R = 'E' AND Misc = ?",
                leg > 0 ? "" : kAlternateFlag, team->meet, meetEvent, athlete, team->letter);
        work.commit();
        return true;
    });
    return announceRunners(done, relay);
}

bool PutRelayRunnersOnLegs(Database& db, std::int64_t relay, std::int64_t meetEvent,
                           const std::vector<std::int64_t>& runners) {
    const bool done = runProcedure(kProcedure, [&] {
        Savepoint work(db);
        for (std::size_t leg = 0; leg < runners.size(); ++leg)
            if (!AddRelayRunner(db, relay, meetEvent, static_cast<int>(leg + 1), runners[leg])) return false;
        work.commit();
        return true;
    });
    // Announced once more after the whole, refused or not: a refusal half-way has undone the runners
    // each earlier call announced.
    announceRunners(true, relay);
    return done;
}

bool RemoveRelayRunner(Database& db, std::int64_t relay, std::int64_t meetEvent, std::int64_t athlete) {
    const bool done = runProcedure(kProcedure, [&] {
        const auto team = loadRelay(db, relay);
        if (!team) return refuse(GetLocalString(10050, "You must add a relay first."));
        Savepoint work(db);
        for (int leg = 1; leg <= kRelayLegCount; ++leg)
            if (team->legs.at(static_cast<std::size_t>(leg - 1)) == athlete)
                db.exec("UPDATE RELAY SET " + relayLegField(leg) + " = 0 WHERE RELAY = ?", relay);
        db.exec("DELETE FROM ENTRY WHERE Meet = ? AND MtEvent = ? AND Athlete = ? AND I_R = 'E' AND Misc = ?",
                team->meet, meetEvent, athlete, team->letter);
        work.commit();
        return true;
    });
    return announceRunners(done, relay);
}

std::optional<std::vector<std::int64_t>> BestRelayRunners(Database& db, const std::vector<std::int64_t>& candidates,
                                                          int legs, std::int64_t legDistance, int legEvent,
                                                          std::string_view unit, const BestRestriction& restriction) {
    std::vector<std::pair<std::int64_t, std::int64_t>> timed;  // comparison key, athlete
    for (const auto athlete : candidates)
        if (const auto best = GetBest(db, athlete, legDistance, legEvent, unit, "", restriction); best.found())
            timed.emplace_back(best.sortId, athlete);
    if (static_cast<int>(timed.size()) < legs) {
        showMessage(GetLocalString(10059, "Not enough eligible Times to build best relay."));
        return std::nullopt;
    }
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int64_t> runners;
    for (int i = 0; i < legs; ++i) runners.push_back(timed[static_cast<std::size_t>(i)].second);
    return runners;
}

}  // namespace sk
