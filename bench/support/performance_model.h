#pragma once
// How well a club athlete performs in each event, and how a performance becomes a stored Mark.
// Averages are those of a typical club or school athlete of 18; ability and age move an athlete
// around them.

#include <string_view>

#include "core/domain/marks.h"

namespace sk::bench {

// The groups of events an athlete trains for; an athlete enters the events of his families.
enum class Family { Sprint, Hurdles, Middle, Distance, Jumps, Vertical, Throws, Multi };
inline constexpr int kFamilies = 8;

// The family of an event (code and DISTANCE as stored, unit "M" or "E").
Family familyOf(int event, int distance, std::string_view unit);

// The length of a race in metres (yards, tenths of a mile for the Mile Run); 0 for field events.
double raceMetres(int event, int distance, std::string_view unit);

// The average performance of an 18-year-old club athlete of `sex` ("M" or "F"): seconds for a
// race, metres for a measured event, points for a combined event.
double averagePerformance(int event, int distance, std::string_view unit, std::string_view sex);

// A performance of an athlete: `ability` is how many spreads better than average he is (0 for
// the average athlete), `age` his age at the meet, `form` the day's deviation in spreads.
double performance(double average, MarkKind kind, double ability, int age, double form);

// Stored Marks of performances. Hand times are rounded up to the tenth, as a stopwatch reading is
// read; English marks are cut to the quarter inch.
Mark timeMark(double seconds, bool hand);
Mark metricMark(double metres);
Mark englishMark(double metres);
Mark pointsMark(double points);

}  // namespace sk::bench
