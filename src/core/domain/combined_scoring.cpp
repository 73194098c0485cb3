#include "core/domain/combined_scoring.h"

#include <cmath>
#include <cstdlib>

#include "core/domain/event_codes.h"

namespace sk {
namespace {

using K = ScoringKind;

// The coefficients of the IAAF Scoring Tables for Combined Events, 2001 edition (the World
// Athletics tables in force since), "Formulae" chapter: men's decathlon and indoor heptathlon
// tables (and the 200 m of the men's tables), women's heptathlon, indoor pentathlon and
// decathlon tables.
constexpr ScoringTable kTables[] = {
    {"M", event::kDash, 60, K::Race, 58.015, 11.5, 1.81},
    {"M", event::kDash, 100, K::Race, 25.4347, 18.0, 1.81},
    {"M", event::kDash, 200, K::Race, 5.8425, 38.0, 1.81},
    {"M", event::kDash, 400, K::Race, 1.53775, 82.0, 1.81},
    {"M", event::kDash, 1000, K::Race, 0.08713, 305.5, 1.85},
    {"M", event::kDash, 1500, K::Race, 0.03768, 480.0, 1.85},
    {"M", event::kHurdles, 60, K::Race, 20.5173, 15.5, 1.92},
    {"M", event::kHurdles, 110, K::Race, 5.74352, 28.5, 1.92},
    {"M", event::kHighJump, 0, K::Jump, 0.8465, 75.0, 1.42},
    {"M", event::kPoleVault, 0, K::Jump, 0.2797, 100.0, 1.35},
    {"M", event::kLongJump, 0, K::Jump, 0.14354, 220.0, 1.40},
    {"M", event::kShotPut, 0, K::Throw, 51.39, 1.5, 1.05},
    {"M", event::kDiscus, 0, K::Throw, 12.91, 4.0, 1.10},
    {"M", event::kJavelin, 0, K::Throw, 10.14, 7.0, 1.08},
    {"F", event::kDash, 100, K::Race, 17.857, 21.0, 1.81},
    {"F", event::kDash, 200, K::Race, 4.99087, 42.5, 1.81},
    {"F", event::kDash, 400, K::Race, 1.34285, 91.7, 1.81},
    {"F", event::kDash, 800, K::Race, 0.11193, 254.0, 1.88},
    {"F", event::kDash, 1500, K::Race, 0.02883, 535.0, 1.88},
    {"F", event::kHurdles, 60, K::Race, 20.0479, 17.0, 1.835},
    {"F", event::kHurdles, 100, K::Race, 9.23076, 26.7, 1.835},
    {"F", event::kHighJump, 0, K::Jump, 1.84523, 75.0, 1.348},
    {"F", event::kPoleVault, 0, K::Jump, 0.44125, 100.0, 1.35},
    {"F", event::kLongJump, 0, K::Jump, 0.188807, 210.0, 1.41},
    {"F", event::kShotPut, 0, K::Throw, 56.0211, 1.5, 1.05},
    {"F", event::kDiscus, 0, K::Throw, 12.3311, 3.0, 1.10},
    {"F", event::kJavelin, 0, K::Throw, 15.9803, 3.8, 1.04},
};

bool isFlatRace(int event) { return event == event::kDash || event == event::kRun; }

bool isThrow(int event) {
    return event == event::kShotPut || event == event::kDiscus || event == event::kJavelin ||
           event == event::kHammer || event == event::kWeightThrow;
}

// Youth and masters throw lighter implements than the tables assume.
bool throwsOtherImplements(const ScoredDiscipline& d) {
    const int youngest = d.sex == "F" ? 18 : 20;
    return !d.note.empty() || d.highAge < youngest || d.lowAge >= 35;
}

// Centimetres of a field mark, whole centimetres below the mark for one in inches (a field mark
// is measured down to the centimetre).
long markCentimetres(Mark mark, std::string_view unit) {
    const long magnitude = std::labs(static_cast<long>(mark));
    return isEnglishUnit(unit) ? magnitude * 254 / 10000 : magnitude;
}

int floorPoints(double a, double margin, double c) {
    if (margin <= 0) return 0;
    // A hair above the exact value, so that a score that is a whole number in exact arithmetic
    // does not fall to the one below through rounding.
    return static_cast<int>(std::floor(a * std::pow(margin, c) + 1e-9));
}

}  // namespace

std::span<const ScoringTable> scoringTables() { return kTables; }

const ScoringTable* scoringTableFor(const ScoredDiscipline& d) {
    if (d.distance > 0 && isEnglishUnit(d.unit)) return nullptr;
    if (isThrow(d.event) && throwsOtherImplements(d)) return nullptr;
    const std::string_view sex = d.sex == "F" ? "F" : "M";
    for (const auto& row : kTables) {
        if (row.sex != sex) continue;
        const bool sameEvent = row.event == d.event || (row.event == event::kDash && isFlatRace(d.event));
        if (sameEvent && row.distance == d.distance) return &row;
    }
    return nullptr;
}

int scoringHandAdjustment(long distance) {
    if (distance <= 200) return 24;
    if (distance <= 400) return 14;
    return 0;
}

int markPoints(const ScoringTable& table, Mark mark, std::string_view unit, std::string_view timing) {
    if (mark == 0) return 0;
    switch (table.kind) {
    case ScoringKind::Race: {
        const long hundredths = std::labs(static_cast<long>(mark)) +
                                (timing == "H" ? scoringHandAdjustment(table.distance) : 0);
        return floorPoints(table.a, table.b - static_cast<double>(hundredths) / 100.0, table.c);
    }
    case ScoringKind::Jump: return floorPoints(table.a, static_cast<double>(markCentimetres(mark, unit)) - table.b, table.c);
    case ScoringKind::Throw:
        return floorPoints(table.a, static_cast<double>(markCentimetres(mark, unit)) / 100.0 - table.b, table.c);
    }
    return 0;
}

}  // namespace sk
