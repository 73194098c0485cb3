#include "core/domain/relay_teams.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/savepoint.h"
#include "core/domain/meet_events.h"
#include "core/domain/relay_legs.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

bool refuse(const std::string& text) {
    showMessage(text);
    return false;
}

}  // namespace

std::optional<std::int64_t> AddRelayTeam(Database& db, const MeetEvent& event, std::int64_t team,
                                         std::string_view letter) {
    if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0]))) {
        showMessage(GetLocalString(13000, "A relay team's letter is one letter, A to Z."));
        return std::nullopt;
    }
    if (!db.scalarInt("SELECT Team FROM TEAM WHERE Team = ?", team)) {
        showMessage(GetLocalString(13001, "That team does not exist."));
        return std::nullopt;
    }
    const std::string upper(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0]))));
    const auto existing = db.scalarInt("SELECT RELAY FROM RELAY WHERE MEET = ? AND TEAM = ? AND EVENT = ? AND "
                                       "DISTANCE = ? AND SEX = ? AND LO_HI = ? AND COALESCE(DIVISION, '') = ? AND "
                                       "LETTER = ?",
                                       event.meet, team, event.event, event.distance, event.sex, event.loHi,
                                       event.division, upper);
    if (existing) return existing;
    std::optional<std::int64_t> key;
    runProcedure("frmResults.AddRelayTeam", [&] {
        db.exec("INSERT INTO RELAY (MEET, TEAM, LETTER, EVENT, DISTANCE, SEX, LO_HI, DIVISION) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                event.meet, team, upper, event.event, event.distance, event.sex, event.loHi, event.division);
        key = db.lastInsertId();
        return true;
    });
    if (key) announceChange("RELAY", *key);
    return key;
}

std::vector<std::int64_t> relayLegs(Database& db, std::int64_t relay) {
    std::string sql = "SELECT " + relayLegField(1);
    for (int leg = 2; leg <= kRelayLegCount; ++leg) sql += ", " + relayLegField(leg);
    auto st = db.query(sql + " FROM RELAY WHERE RELAY = ?", relay);
    std::vector<std::int64_t> legs;
    if (!st.step()) return legs;
    for (int leg = 0; leg < kRelayLegCount; ++leg) legs.push_back(st.int64(leg));
    return legs;
}

bool SetRelayLegs(Database& db, std::int64_t relay, const std::vector<std::int64_t>& legs) {
    const auto team = db.scalarInt("SELECT TEAM FROM RELAY WHERE RELAY = ?", relay);
    if (!team) return refuse(GetLocalString(10050, "You must add a relay first."));
    if (legs.size() > static_cast<std::size_t>(kRelayLegCount))
        return refuse(GetLocalString(13003, "A relay has at most eight legs."));
    std::set<std::int64_t> runners;
    for (const auto athlete : legs) {
        if (athlete == 0) continue;
        if (!runners.insert(athlete).second)
            return refuse(GetLocalString(13004, "An athlete can run only one leg of a relay."));
        if (db.scalarInt("SELECT Team FROM ATHLETE WHERE Athlete = ?", athlete) != team)
            return refuse(GetLocalString(13005, "The runners of a relay must be athletes of its team."));
    }
    const bool saved = runProcedure("frmResults.SetRelayLegs", [&] {
        Savepoint work(db);
        for (int leg = 1; leg <= kRelayLegCount; ++leg) {
            const auto index = static_cast<std::size_t>(leg - 1);
            db.exec("UPDATE RELAY SET " + relayLegField(leg) + " = ? WHERE RELAY = ?",
                    index < legs.size() ? legs[index] : 0, relay);
        }
        work.commit();
        return true;
    });
    return announceIf(saved, "RELAY", relay);
}

std::string relayTeamName(Database& db, std::int64_t relay) {
    auto st = db.query("SELECT COALESCE(T.TCode, ''), COALESCE(R.LETTER, '') FROM RELAY R "
                       "LEFT JOIN TEAM T ON T.Team = R.TEAM WHERE R.RELAY = ?",
                       relay);
    if (!st.step()) return {};
    return st.text(0) + " " + st.text(1);
}

}  // namespace sk
