#pragma once
// The codes carried inside interchange lines: event letters, sex and special-result letters, age
// ranges and bracket texts, marks, points, distances, the date and time forms and the file type
// codes of the header line. Each pair converts a stored value to its column text and back.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/db/date.h"
#include "core/domain/marks.h"

namespace sk::vn3 {

// Event code <-> event letter. Code 5 is written "E"; "F" and "G" read as 5 too. A code without a
// letter writes a blank; a letter without a code reads as 0.
std::string eventLetter(int event);
int eventFromLetter(std::string_view letter);

// "T" for a timed event (distance above 0), else "F" below code 23, else "M".
std::string eventKindLetter(int distance, int event);

// The sex letters as read: an athlete is "M" for "M" or "B" and "F" for any other letter; an
// event keeps "X" (mixed) as well. A blank stays blank.
std::string athleteSexFromFile(std::string_view letter);
std::string eventSexFromFile(std::string_view letter);

// Special result code <-> letter: 1 "Q" (disqualified), 2 "F" (foul), 3 "S" (scratched),
// 4 "N" (no mark), 5 "D" (did not finish). Reading takes the first of Q, D, F, S, N that occurs in
// the text, in either case; none gives 0.
std::string specialLetter(int code);
int specialFromText(std::string_view text);

// A wind reading as read: "-0.0" is "NWI" (no wind information).
std::string windFromFile(std::string_view text);

// A mark as a plain number of |mark| / 100 with two decimals ("15.25" for -1525 or 1525).
std::string markText(Mark mark);
// The stored mark of a number read back for an event: a time (a race) positive, a measurement or
// points total negative.
Mark markFromText(std::string_view text, int event, int distance);

// Points in hundredths <-> "12.50".
std::string pointsText(int hundredths);
int pointsFromText(std::string_view text);

// The distance column: the Mile Run (code 3) holds tenths of a mile as a decimal ("1.5" for 15).
std::string distanceText(int distance, int event);
int distanceFromText(std::string_view text, int event);

// LO_HI as four digits ("1314", "0099").
std::string ageRangeText(int loHi);

// The six-character bracket text: low age, high age (two digits each), the date rule letters of
// the low and the high age ("1112YY"). No bracket is written "0099YY" and read back as none.
struct BracketText {
    int lowAge = 0;
    int highAge = 0;
    std::string lowUnit;
    std::string highUnit;
    friend bool operator==(const BracketText&, const BracketText&) = default;
};
std::string bracketText(const std::optional<BracketText>& bracket);
std::optional<BracketText> bracketFromText(std::string_view text);

// The date forms. A VN3 date is "mm/dd/yy" before 2000 and "mm/dd-yy" from 2000 on; the
// best-marks date is always "mm/dd-yy"; the record date is "mmddyyyy". No date writes blanks;
// text that is not a valid date reads as none.
std::string vn3DateText(const std::optional<Date>& date);
std::string bestMarksDateText(const std::optional<Date>& date);
std::string recordDateText(const std::optional<Date>& date);
std::optional<Date> vn3DateFromText(std::string_view text);
std::optional<Date> recordDateFromText(std::string_view text);

// The time of day "03:07 PM" (12-hour clock, hour 0 written "00").
std::string timeOfDayText(std::chrono::minutes sinceMidnight);
std::optional<std::chrono::minutes> timeOfDayFromText(std::string_view text);

// A leading whole number as a person would read it: blanks skipped, an optional sign, then
// digits; anything else ends it. No digits give 0.
long long leadingNumber(std::string_view text);

}  // namespace sk::vn3
