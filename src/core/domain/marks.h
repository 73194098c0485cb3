#pragma once
// Marks: how a performance is typed, checked, shown, converted and compared.
//
// A Mark is one signed 32-bit integer, as stored in every SCORE column:
//   above 0   a time in hundredths of a second (1:05.32 = 6532);
//   below 0   a distance or height: minus centimetres for unit "M", minus hundredths of an inch
//             for unit "E" (feet*1200 + inches*100 + quarter fraction: 12-06.25 = -15025),
//             or, for a points event, minus points*100 (7000 points = -700000);
//   0         no mark.
// Ascending order of marks (and of their comparison keys) puts the best performance first.
//
// Every function here is pure over integers and texts. The parse functions show their refusals
// through the Ui port (sk::showMessage) and give no result; they never throw. The functions that
// compute a comparison key throw std::overflow_error when the key does not fit a 32-bit integer
// (the caller's error handler reports it).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

using Mark = std::int32_t;

// Special result codes (RESULT.NT). A result with a code other than None has the Mark 0.
namespace special {
inline constexpr int None = 0;
inline constexpr int Disqualified = 1;
inline constexpr int Foul = 2;  // foul, fail or false start
inline constexpr int Scratched = 3;
inline constexpr int NoMark = 4;
inline constexpr int DidNotFinish = 5;
}  // namespace special

// The unit of a mark: "E" (English: feet and inches, yards) or "M" (metric). Every unit flag that
// comes in, typed, stored or read from a file, goes through here before a mark is read, keyed or
// ranked: "E" in either case, blanks around it ignored, is English; anything else, a blank or an
// unknown letter included, is metric (as interchange files read a blank flag).
std::string_view normalUnit(std::string_view unit);
inline bool isEnglishUnit(std::string_view unit) { return normalUnit(unit) == "E"; }

// What a Mark of an event measures: a race (DISTANCE above 0) is timed; otherwise event codes
// below 23 and 31 (Super Wght) are measured, the other codes score points.
enum class MarkKind { Time, Measure, Points };
MarkKind markKind(int event, int distance);

// The hand-timing adjustments of the options record, in hundredths of a second, added to a hand
// time to compare it with automatic times.
struct HandTimingAdjustments {
    std::int32_t FATUnder200 = 24;
    std::int32_t FATOver200 = 14;
    std::int32_t FATOver400 = 0;
};

// ---- Reading typed marks ----

// What a parse read. `text` is the display text of what was read: the formatted time (with "h"
// for a hand time), measurement or points total, or the text of the special result.
struct ParsedMark {
    Mark mark = 0;
    std::string unit;        // "M" or "E": the unit passed in, or the one the text named
    std::string timing;      // "H" hand, "A" automatic; empty when the event is not timed
    std::string exhibition;  // "X" when typed with a leading "X", else empty
    int special = special::None;
    std::string text;
};

// A result, record or standard mark typed for an event. Gives nothing (after a message, or
// silently for an empty text) when the text is refused. A race is timed in the unit of its event:
// a unit letter typed after a time is refused unless it names that unit.
std::optional<ParsedMark> ParseMark(std::string_view text, int event, int distance, std::string_view unit);

// An entry (seed) mark. An empty text, or a lone "X", is accepted as "no seed mark" (Mark 0).
std::optional<ParsedMark> ParseSeedMark(std::string_view text, bool timed, std::string_view unit);

// A distance or height: metric centimetres ("5.25", "525") or, for unit "E", feet and inches
// ("12-06.25", "120625"). The Mark is negative (0 only for a typed zero) and `text` its display.
struct Measurement {
    Mark mark = 0;
    std::string text;
};
std::optional<Measurement> ParseMeasurement(std::string_view text, std::string_view unit);

// A points total: minus hundredths of points (0 for a typed zero).
std::optional<Mark> ParsePoints(std::string_view text);

// ---- Time texts ----

// A time text brought to the fixed form "HH:MM:SS.hh"; `hand` tells whether it ended in "h".
struct NormalizedTime {
    std::string text;
    bool hand = false;
};
NormalizedTime NormalizeTimeText(std::string_view text);

// The hundredths of a time text; a hand time is rounded up to the next tenth (12.31h -> 1240).
Mark TimeTextToHundredths(std::string_view text);

// A hand time rounded up to the next tenth of a second (1231 -> 1240).
Mark roundUpToTenth(Mark hundredths);

// The text without every character other than digits, ":" and ".".
std::string StripIt(std::string_view text);

// ---- Display ----

// The display text of a stored mark of an event: a time, a measurement in the unit, a points
// total, or the no-mark text of the event ("NT", "NH", "ND", "NP" or empty).
std::string FormatMark(Mark mark, int event, std::string_view unit);

// The text of a special result code for an event ("DQ", "FS", "FAIL", "FOUL", "SCR", "NT", ...).
std::string FormatSpecialMark(int code, int event, int distance);

// A time in hundredths: "10.52", "1:05.32", "1:02:03.45". With `pad` the text is right aligned
// in 10 characters. A negative value gives the plain number of its hundredths ("5.25").
std::string FormatTime(std::int64_t hundredths, bool pad);

std::string FormatMetricMark(Mark mark);                // "5.25m", ".95m"
std::string FormatEnglishMark(Mark mark, bool plain);   // "12-06.25"; `plain` gives FormatPoints
std::string FormatEnglishMarkShort(Mark mark);          // "12-06"
std::string FormatPoints(Mark mark);                    // "7000", "7000.5"
std::string FormatHandTenths(Mark mark);                // "12.4V": rounded up to the tenth

// A hand time shown as its automatic-timing equivalent (the store-time adjustment added).
std::string FormatConvertedTime(Mark mark, int distance, int event, const HandTimingAdjustments& adjustments);

// ---- Hand-timing adjustment ----

// The adjustment added to a hand time when a result is stored or shown converted: the Mile Run
// (event 3) and races above 400 take FATOver400, races below 300 FATUnder200, 300 to 400
// FATOver200.
std::int32_t storeTimeAdjustment(int distance, int event, const HandTimingAdjustments& adjustments);

// The adjustment the recalculation of every hand-timed result applies after the options change:
// races below 200 take FATUnder200, 200 to 400 FATOver200, above 400 and the Mile Run FATOver400.
// Nothing for an event that is not a race (DISTANCE 0 or below): its results are left alone.
std::optional<std::int32_t> recalculationAdjustment(int distance, int event,
                                                    const HandTimingAdjustments& adjustments);

// ---- Comparison keys ----

// A field mark converted to the other unit system, as a comparison key: from metric (centimetres)
// to minus thousandths of an inch, from English (hundredths of an inch) to minus millimetres. Rounded half to even. Throws std::overflow_error when the key exceeds 32 bits.
std::int32_t ConvertFieldMark(Mark mark, std::string_view fromUnit, int event);

// The comparison key of a field mark in the unit `targetUnit`: mark*10 when the units agree,
// else ConvertFieldMark. Throws std::overflow_error when the key exceeds 32 bits.
std::int32_t MarkSortKey(Mark mark, std::string_view unit, std::string_view targetUnit, int event);

// The comparison key (RESULT.SORT_ID) of a stored result mark: a time, plus the store-time
// adjustment when hand timed; a measurement in minus millimetres whatever its unit; a points
// total as minus its magnitude. Throws std::overflow_error when the key exceeds 32 bits.
std::int32_t ResultSortKey(Mark score, std::string_view timing, std::string_view unit, int event, int distance,
                           const HandTimingAdjustments& adjustments);

}  // namespace sk
