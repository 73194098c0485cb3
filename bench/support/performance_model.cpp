/*
 * Models club performances and how they are stored. An event's average comes from a
 * log-interpolated table of men's flat-race times, scaled by race kind and sex, or from a table of
 * field averages; performance then moves it by ability, the day's form and youth. The Mark
 * functions encode seconds, metres or points as stored integers, with measures and points negated.
 */
#include "performance_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace sk::bench {
namespace {

// Average flat-race times of men (seconds) by distance in metres; women run about 13% slower.
constexpr std::array<std::pair<double, double>, 12> kFlatRace{{{50, 6.6},
                                                               {60, 7.7},
                                                               {100, 12.0},
                                                               {200, 24.6},
                                                               {300, 39.5},
                                                               {400, 55.5},
                                                               {800, 130},
                                                               {1500, 272},
                                                               {3000, 590},
                                                               {5000, 1030},
                                                               {10000, 2150},
                                                               {42195, 10800}}};
constexpr double kWomenSlower = 1.13;

// Interpolates the table on logarithmic scales (race times grow a little faster than distance).
double flatRaceSeconds(double metres) {
    // Distances outside 50 m to the marathon are clamped to the ends. For 150 m between 100 m
    // (12.0 s) and 200 m (24.6 s), share = ln 1.5 / ln 2 = 0.585, giving 12.0 * 2.05^0.585 ≈ 18.3
    // s.
    metres = std::clamp(metres, kFlatRace.front().first, kFlatRace.back().first);
    for (std::size_t i = 1; i < kFlatRace.size(); ++i) {
        const auto [d1, t1] = kFlatRace[i];
        if (metres > d1) continue;
        const auto [d0, t0] = kFlatRace[i - 1];
        const double share = std::log(metres / d0) / std::log(d1 / d0);
        return t0 * std::exp(share * std::log(t1 / t0));
    }
    return kFlatRace.back().second;
}

// How much slower a race of this kind is than a flat race of its length.
double raceFactor(int event, double metres) {
    switch (event) {
    case 4: return 1.45;                        // walk
    case 5: return metres <= 110 ? 1.3 : 1.1;   // hurdles: short and long
    case 6: return 1.12;                        // steeplechase
    default: return 1.0;
    }
}

struct FieldAverage {
    int event;
    double men, women;
};
// Men's and women's averages by event code; any other zero-distance code falls to combined-event
// points.
constexpr std::array<FieldAverage, 10> kFieldAverage{{{9, 1.72, 1.48},
                                                      {10, 3.50, 2.80},
                                                      {11, 6.00, 4.85},
                                                      {12, 12.40, 10.20},
                                                      {13, 12.50, 10.00},
                                                      {14, 36.0, 30.0},
                                                      {15, 40.0, 34.0},
                                                      {16, 46.0, 33.0},
                                                      {17, 14.0, 12.0},
                                                      {31, 8.0, 7.0}}};

// Relative spread of performances between athletes, by kind.
double spread(MarkKind kind) {
    switch (kind) {
    case MarkKind::Time: return 0.055;
    case MarkKind::Measure: return 0.11;
    case MarkKind::Points: return 0.14;
    }
    return 0.0;
}

}  // namespace

double raceMetres(int event, int distance, std::string_view unit) {
    if (distance <= 0) return 0.0;
    // Event 3 counts tenths of a mile and event 4 whole miles below 100; other races count yards
    // for "E", so 440 gives 402.3 m, and metres otherwise.
    if (event == 3) return distance / 10.0 * 1609.344;
    if (event == 4 && distance < 100) return distance * 1609.344;
    return unit == "E" ? distance * 0.9144 : double(distance);
}

Family familyOf(int event, int distance, std::string_view unit) {
    // Codes 23 and up are combined events, except 31, which is a throw.
    if (event >= 23 && event != 31) return Family::Multi;
    switch (event) {
    case 5: return Family::Hurdles;
    case 9:
    case 10: return Family::Vertical;
    case 11:
    case 12: return Family::Jumps;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 31: return Family::Throws;
    default: break;
    }
    const double metres = raceMetres(event, distance, unit);
    // The 440-yard relay (402 m) is a sprint and the Mile (1609 m) a middle-distance race.
    if (metres <= 450) return Family::Sprint;
    return metres <= 1700 ? Family::Middle : Family::Distance;
}

double averagePerformance(int event, int distance, std::string_view unit, std::string_view sex) {
    const bool women = sex == "F";
    if (distance > 0) {
        const double metres = raceMetres(event, distance, unit);
        return flatRaceSeconds(metres) * raceFactor(event, metres) * (women ? kWomenSlower : 1.0);
    }
    for (const FieldAverage& f : kFieldAverage)
        if (f.event == event) return women ? f.women : f.men;
    return women ? 4300.0 : 5400.0;  // combined events
}

double performance(double average, MarkKind kind, double ability, int age, double form) {
    // Each year under 18 costs about 2.5% (a little more in the field), at most a fifth.
    const double youth = std::clamp((18 - age) * 0.025, 0.0, 0.2);
    const double level = ability + form * 0.3;
    // Times shrink with level and grow with youth: a 12.0 s average for ability 1 at 16 with form
    // 0 gives 12.0 * 0.945 * 1.05 ≈ 11.91 s. Measures and points lose 1.4 times the youth share
    // and never fall below a fifth of the average.
    if (kind == MarkKind::Time) return average * (1.0 - spread(kind) * level) * (1.0 + youth);
    return std::max(average * 0.2, average * (1.0 + spread(kind) * level) * (1.0 - youth * 1.4));
}

Mark timeMark(double seconds, bool hand) {
    // Rounds to hundredths first; hand times then go through roundUpToTenth.
    const auto hundredths = static_cast<Mark>(std::lround(seconds * 100.0));
    return hand ? roundUpToTenth(hundredths) : hundredths;
}

// Centimetres, capped at 300 m, negated so that a longer mark compares lower, as a faster time
// does.
Mark metricMark(double metres) { return -static_cast<Mark>(std::lround(std::min(metres, 300.0) * 100.0)); }

Mark englishMark(double metres) {
    // Whole quarter inches, rounded down, packed as feet*1200 + inches*100 + quarters*25: 5.0 m is
    // 787 quarters, 16 ft 4 in and 3 quarters, stored as -19675.
    const auto quarters = static_cast<Mark>(std::floor(metres / 0.0254 * 4.0));
    const Mark feet = quarters / 48;
    const Mark inches = quarters % 48 / 4;
    return -(feet * 1200 + inches * 100 + quarters % 4 * 25);
}

// Whole points times 100, negated like the measures.
Mark pointsMark(double points) { return -static_cast<Mark>(std::lround(points)) * 100; }

}  // namespace sk::bench
