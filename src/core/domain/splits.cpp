#include "core/domain/splits.h"

#include <algorithm>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/savepoint.h"
#include "core/domain/ranking.h"
#include "core/domain/relay_legs.h"
#include "core/i18n/local_string.h"
#include "core/screens/message_lines.h"

namespace sk {

std::vector<Mark> LoadSplits(Database& db, std::int64_t result) {
    std::vector<Mark> grid;
    auto st = db.query("SELECT SplitIndex, Split FROM SPLITS WHERE SplitID = ? ORDER BY SplitIndex", result);
    while (st.step()) {
        const int index = st.integer(0);
        if (index < 1) continue;
        if (static_cast<int>(grid.size()) < index) grid.resize(static_cast<std::size_t>(index));
        grid[static_cast<std::size_t>(index - 1)] = static_cast<Mark>(st.int64(1));
    }
    return grid;
}

bool SaveSplits(Database& db, std::int64_t result, const std::vector<Mark>& grid) {
    return runProcedure("frmSplits.SaveSplits", [&] {
        Savepoint work(db);
        db.exec("DELETE FROM SPLITS WHERE SplitID = ?", result);
        auto insert = db.prepare("INSERT INTO SPLITS (Split, SplitID, SplitIndex) VALUES (?, ?, ?)");
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (grid[i] == 0) continue;
            insert.reset();
            insert.bindAll(grid[i], result, static_cast<int>(i + 1)).execute();
        }
        work.commit();
        announceChange("SPLITS", result);
        return true;
    });
}

std::optional<Mark> ParseSplitTime(std::string_view text) {
    if (text.empty()) return 0;
    if (text.find_first_not_of("0123456789:.") != std::string_view::npos) {
        showMessage(GetLocalString(13070, "Please type a time such as 12.34 or 1:05.32."));
        return std::nullopt;
    }
    return TimeTextToHundredths(text);
}

std::vector<Mark> lapTimes(const std::vector<Mark>& splits) {
    std::vector<Mark> laps(splits.size());
    for (std::size_t i = 0; i < splits.size(); ++i) {
        const Mark before = i == 0 ? 0 : splits[i - 1];
        if (splits[i] != 0 && (i == 0 || before != 0)) laps[i] = splits[i] - before;
    }
    return laps;
}

std::string splitsViewCaption(bool laps) {
    return laps ? GetLocalString(10091, "Laps") : GetLocalString(10090, "Splits");
}

// The relay result the sheet belongs to, with what its runners' relay-leg rows take from it.
struct SplitSheet::Relay {
    std::int64_t meet = 0, team = 0, meetEvent = 0;
    int event = 0;
    std::string round, unit;
    std::vector<std::int64_t> runners;  // by leg; 0 where nobody runs
};

SplitSheet::SplitSheet(Database& db, std::int64_t result)
    : db_(&db), result_(result), splits_(LoadSplits(db, result)), legs_(kRelayLegCount) {
    if (count() < kMinimumSplits) splits_.resize(kMinimumSplits);
    const auto relay = loadRelay();
    if (!relay) return;
    for (int n = 1; n <= kRelayLegCount; ++n) {
        const std::int64_t runner = relay->runners[static_cast<std::size_t>(n - 1)];
        if (runner == 0) continue;
        if (const auto distance = db.scalarInt("SELECT DISTANCE FROM RESULT WHERE MEET = ? AND ATHLETE = ? AND "
                                               "I_R = 'N' AND MTEVENT = ? AND F_P = ?",
                                               relay->meet, runner, relay->meetEvent, relay->round)) {
            leg(n).saved = true;
            leg(n).distance = *distance;
        }
    }
}

std::optional<SplitSheet::Relay> SplitSheet::loadRelay() const {
    std::string sql = "SELECT R.MEET, R.TEAM, R.MTEVENT, R.EVENT, COALESCE(R.F_P, ''), COALESCE(R.MARK_YD, '')";
    for (int n = 1; n <= kRelayLegCount; ++n) sql += ", COALESCE(L." + relayLegField(n) + ", 0)";
    auto st = db_->query(sql + " FROM RESULT R JOIN RELAY L ON L.RELAY = R.ATHLETE WHERE R.RESULT = ? AND R.I_R = 'R'",
                         result_);
    if (!st.step()) return std::nullopt;
    Relay relay{st.int64(0), st.int64(1), st.int64(2), st.integer(3), st.text(4), st.text(5), {}};
    for (int n = 0; n < kRelayLegCount; ++n) relay.runners.push_back(st.int64(6 + n));
    return relay;
}

SplitSheet::Leg& SplitSheet::leg(int number) { return legs_.at(static_cast<std::size_t>(number - 1)); }

const SplitSheet::Leg* SplitSheet::findLeg(int number) const {
    return number >= 1 && number <= kRelayLegCount ? &legs_[static_cast<std::size_t>(number - 1)] : nullptr;
}

void SplitSheet::setSplit(int index, Mark time) {
    auto& split = splits_.at(static_cast<std::size_t>(index - 1));
    if (split == time) return;
    split = time;
    splitsChanged_ = true;
    // A split ends one lap and starts the next: both legs' times change.
    for (int n : {index, index + 1})
        if (findLeg(n) && leg(n).saved) leg(n).changedSinceSave = true;
}

bool SplitSheet::SetSplitCount(int rows) {
    if (rows < kMinimumSplits) {
        showMessage(GetLocalString(10070, "Number of Splits must be at least 2."));
        return false;
    }
    if (rows > kMaximumSplits) {
        showMessage(GetLocalString(10071, "Number of Splits can be at most 255."));
        return false;
    }
    if (rows < count()) {
        if (!askYesNo(joinLines({GetLocalString(10072, "Warning.  You have chosen to lower the number of splits."),
                                 GetLocalString(10073, "This action is not reversible and will result in lose of"),
                                 GetLocalString(10074, "any splits above the new number."),
                                 GetLocalString(10075, "Are you sure you want to decrease the number of splits ?")})))
            return false;
        if (std::any_of(splits_.begin() + rows, splits_.end(), [](Mark m) { return m != 0; })) splitsChanged_ = true;
    }
    splits_.resize(static_cast<std::size_t>(rows));
    return true;
}

bool SplitSheet::SaveSplits() {
    if (!sk::SaveSplits(*db_, result_, splits_)) return false;
    splitsChanged_ = false;
    return true;
}

void SplitSheet::setLegDistance(int number, std::int64_t distance) { leg(number).distance = distance; }

std::int64_t SplitSheet::legDistance(int number) const {
    const auto* l = findLeg(number);
    return l ? l->distance : 0;
}

bool SplitSheet::legSaved(int number) const {
    const auto* l = findLeg(number);
    return l && l->saved;
}

std::string SplitSheet::legStatus(int number) const {
    return legSaved(number) ? GetLocalString(10080, "Saved") : GetLocalString(10081, "Not Saved");
}

bool SplitSheet::SaveRelayLeg(int number) {
    const Mark time = number >= 1 && number <= count() ? lapTimes(splits_)[static_cast<std::size_t>(number - 1)] : 0;
    if (time <= 0) {
        showMessage(GetLocalString(10076, "No time for that split so can't save it."));
        return false;
    }
    if (legDistance(number) <= 0) {
        showMessage(GetLocalString(10077, "You must enter a distance for the split."));
        return false;
    }
    return runProcedure("frmSplits.SaveRelayLeg", [&] {
        const auto relay = loadRelay();
        const std::int64_t runner = relay ? relay->runners[static_cast<std::size_t>(number - 1)] : 0;
        if (runner == 0) {
            showMessage(GetLocalString(10078, "Nobody runs that leg of the relay."));
            return false;
        }
        const auto existing = db_->scalarInt("SELECT RESULT FROM RESULT WHERE MEET = ? AND ATHLETE = ? AND I_R = 'N' "
                                             "AND MTEVENT = ? AND F_P = ?",
                                             relay->meet, runner, relay->meetEvent, relay->round);
        auto name = db_->query("SELECT trim(COALESCE(First, '') || ' ' || COALESCE(Last, '')) FROM ATHLETE "
                               "WHERE Athlete = ?",
                               runner);
        const std::string runnerName = name.step() ? name.text(0) : std::to_string(runner);
        if (!askYesNo((existing ? GetLocalString(10083, "Update ") : GetLocalString(10082, "Save ")) + runnerName +
                      GetLocalString(10084, " Run as a Relay Leg ?")))
            return false;

        Savepoint work(*db_);
        std::optional<ResultGroup> before;
        std::int64_t key = 0;
        if (existing) {
            key = *existing;
            before = resultGroup(*db_, key);
            db_->exec("UPDATE RESULT SET TEAM = ?, EVENT = ?, MARK_YD = ?, DISTANCE = ?, SCORE = ?, SORT_ID = ?, "
                      "NT = 0, PLACE = 0, POINTS = 0 WHERE RESULT = ?",
                      relay->team, relay->event, relay->unit, legDistance(number), time, time, key);
        } else {
            db_->exec("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, MTEVENT, EVENT, F_P, MARK_YD, DISTANCE, SCORE, "
                      "SORT_ID, NT, PLACE, POINTS) VALUES (?, ?, ?, 'N', ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)",
                      relay->meet, relay->team, runner, relay->meetEvent, relay->event, relay->round, relay->unit,
                      legDistance(number), time, time);
            key = db_->lastInsertId();
        }
        if (!AddRankAfterChange(*db_, key, before)) return false;
        work.commit();
        announceChange("RESULT", key);
        leg(number).saved = true;
        leg(number).changedSinceSave = false;
        return true;
    });
}

bool SplitSheet::MayClose() {
    const bool legsChanged =
        std::any_of(legs_.begin(), legs_.end(), [](const Leg& l) { return l.saved && l.changedSinceSave; });
    if (legsChanged &&
        askYesNo(joinLines({GetLocalString(10085, "You have changed times for previously saved legs."),
                            GetLocalString(10086, "If you want to update those") +
                                GetLocalString(10087, " relay legs you must save them each individually."),
                            GetLocalString(10088, "If you exit now, those legs will not") +
                                GetLocalString(10089, " get updated."),
                            GetLocalString(
                                10092, "Do you want to return to the Splits Form so you can save these legs ?")})))
        return false;
    if (!splitsChanged_) return true;
    switch (ui().ask(GetLocalString(10093, "Do you want to save the changes you made to the Split times ?"),
                     GetLocalString(10094, "Save Split Changes ?"), Buttons::YesNoCancel, Icon::Question)) {
    case Answer::Yes: return SaveSplits();
    case Answer::No: return true;
    default: return false;
    }
}

}  // namespace sk
