#pragma once
// Splits of a result: the times at points of a race, or for a relay the times at each change-over.
// They are kept as SPLITS rows (SplitID the result's key, SplitIndex 1, 2, 3 ... in race order,
// Split a time in hundredths); an index without a time has no row.
//
// The splits window edits them in a grid of at least two rows. For a relay each row is a leg: the
// leg's time is its lap (its split less the split before it), and a runner's leg can be stored as a
// result of the runner's own (kind "N", a relay leg), ranked among the runner's relay legs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/domain/marks.h"

namespace sk {

class Database;

// The splits of a result in grid order: row i holds SplitIndex i + 1, 0 where there is no time.
std::vector<Mark> LoadSplits(Database& db, std::int64_t result);

// Replaces the result's splits with the grid's rows that hold a time, each under its own index.
bool SaveSplits(Database& db, std::int64_t result, const std::vector<Mark>& grid);

// A split time as typed ("12.34", "1:05.32"): 0 for an empty text; nothing, after saying so, for a
// text that is not a time.
std::optional<Mark> ParseSplitTime(std::string_view text);

// The grid shown as laps: each time less the one before it; 0 where either is missing.
std::vector<Mark> lapTimes(const std::vector<Mark>& splits);

// The caption of the choice between the two views.
std::string splitsViewCaption(bool laps);

// The state of the splits window for one result. Messages and questions go through the Ui port.
class SplitSheet {
public:
    static constexpr int kMinimumSplits = 2;
    static constexpr int kMaximumSplits = 255;  // SplitIndex is a byte

    // Loads the result's splits (at least kMinimumSplits rows) and, for a relay, which legs were
    // saved as relay legs and over what distance.
    SplitSheet(Database& db, std::int64_t result);

    int count() const { return static_cast<int>(splits_.size()); }
    const std::vector<Mark>& splits() const { return splits_; }

    // Changes the time of row `index` (1 to count(); 0 clears it).
    void setSplit(int index, Mark time);

    // Changes the number of rows: below kMinimumSplits is refused; lowering it asks first, and No
    // keeps the old number. Rows above the new number are dropped (and lost at the next save).
    bool SetSplitCount(int rows);

    bool SaveSplits();
    bool splitsChanged() const { return splitsChanged_; }

    // Relays: the runner of leg `leg` (1 to 8) and the distance the leg is stored over.
    void setLegDistance(int leg, std::int64_t distance);
    std::int64_t legDistance(int leg) const;
    bool legSaved(int leg) const;
    std::string legStatus(int leg) const;  // "Saved" or "Not Saved"

    // Stores the lap of row `leg` as the leg runner's relay-leg result, after the checks and the
    // question ("Save ..." for a new row, "Update ..." for one stored before), and re-ranks the
    // runner's relay legs.
    bool SaveRelayLeg(int leg);

    // The closing questions: about legs saved before whose times changed since, then about
    // unsaved split times (Yes saves them). False when the window should stay open.
    bool MayClose();

private:
    struct Leg {
        std::int64_t distance = 0;
        bool saved = false;
        bool changedSinceSave = false;
    };
    struct Relay;
    std::optional<Relay> loadRelay() const;
    Leg& leg(int number);
    const Leg* findLeg(int number) const;

    Database* db_;
    std::int64_t result_;
    std::vector<Mark> splits_;
    std::vector<Leg> legs_;
    bool splitsChanged_ = false;
};

}  // namespace sk
