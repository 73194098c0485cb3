#include "core/interchange/vn3_codes.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "core/domain/marks.h"
#include "core/interchange/vn3_line.h"
#include "core/util/text.h"

namespace sk::vn3 {
namespace {

// The event letters in the order they are searched.
constexpr std::array<std::pair<char, int>, 34> kEventLetters{{
    {'A', 1},  {'B', 2},  {'C', 3},  {'D', 4},  {'E', 5},  {'F', 5},  {'G', 5},  {'H', 6},  {'I', 7},
    {'J', 8},  {'K', 9},  {'L', 10}, {'M', 11}, {'N', 12}, {'O', 14}, {'P', 15}, {'Q', 16}, {'R', 13},
    {'S', 17}, {'T', 18}, {'W', 19}, {'X', 20}, {'Y', 21}, {'Z', 22}, {'1', 23}, {'2', 24}, {'3', 25},
    {'4', 26}, {'5', 27}, {'6', 28}, {'7', 29}, {'8', 30}, {'U', 31}, {'9', 32},
}};

// The special result letters in the order they are searched.
constexpr std::array<std::pair<char, int>, 5> kSpecialLetters{{{'Q', special::Disqualified},
                                                               {'D', special::DidNotFinish},
                                                               {'F', special::Foul},
                                                               {'S', special::Scratched},
                                                               {'N', special::NoMark}}};

constexpr int kMileRun = 3;

std::string twoDigits(int value) { return zeroPadded(value % 100, 2); }

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

int digitsValue(std::string_view text) { return std::atoi(std::string(text).c_str()); }

// "mm/dd", the start of both VN3 date forms.
std::string monthAndDay(Date date) {
    return twoDigits(static_cast<int>(static_cast<unsigned>(date.month()))) + "/" +
           twoDigits(static_cast<int>(static_cast<unsigned>(date.day())));
}

std::optional<Date> makeDate(int year, int month, int day) {
    const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                    std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

// A decimal number with up to two decimals as a whole number of hundredths; further decimals
// are dropped. The sign is ignored: the columns that use this hold magnitudes.
long long hundredthsFromText(std::string_view text) {
    const std::string value = trimmed(text);
    std::size_t i = (!value.empty() && (value[0] == '-' || value[0] == '+')) ? 1 : 0;
    long long whole = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
        whole = whole * 10 + (value[i] - '0');
    long long fraction = 0;
    int decimals = 0;
    if (i < value.size() && value[i] == '.')
        for (++i; i < value.size() && decimals < 2 && std::isdigit(static_cast<unsigned char>(value[i])); ++i, ++decimals)
            fraction = fraction * 10 + (value[i] - '0');
    for (; decimals < 2; ++decimals) fraction *= 10;
    return whole * 100 + fraction;
}

std::string hundredthsText(long long value) {
    if (value < 0) value = -value;
    return std::to_string(value / 100) + "." + twoDigits(static_cast<int>(value % 100));
}

}  // namespace

std::string eventLetter(int event) {
    for (const auto& [letter, code] : kEventLetters)
        if (code == event) return std::string(1, letter);
    return " ";
}

int eventFromLetter(std::string_view letter) {
    const std::string text = trimmed(letter);
    if (text.size() != 1) return 0;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    for (const auto& [each, code] : kEventLetters)
        if (each == c) return code;
    return 0;
}

std::string eventKindLetter(int distance, int event) {
    if (distance > 0) return "T";
    return event < 23 ? "F" : "M";
}

std::string athleteSexFromFile(std::string_view letter) {
    const std::string text = trimmed(letter);
    if (text.empty()) return {};
    return (text == "M" || text == "B") ? "M" : "F";
}

std::string eventSexFromFile(std::string_view letter) {
    const std::string text = trimmed(letter);
    return text == "X" ? text : athleteSexFromFile(text);
}

std::string specialLetter(int code) {
    for (const auto& [letter, each] : kSpecialLetters)
        if (each == code) return std::string(1, letter);
    return {};
}

int specialFromText(std::string_view text) {
    const std::string upper = upperCased(text);
    for (const auto& [letter, code] : kSpecialLetters)
        if (upper.find(letter) != std::string::npos) return code;
    return 0;
}

std::string windFromFile(std::string_view text) {
    std::string wind = trimmed(text);
    return wind == "-0.0" ? "NWI" : wind;
}

std::string markText(Mark mark) { return hundredthsText(mark); }

Mark markFromText(std::string_view text, int event, int distance) {
    const auto magnitude = static_cast<Mark>(hundredthsFromText(text));
    return markKind(event, distance) == MarkKind::Time ? magnitude : -magnitude;
}

std::string pointsText(int hundredths) { return (hundredths < 0 ? "-" : "") + hundredthsText(hundredths); }

int pointsFromText(std::string_view text) {
    const auto magnitude = static_cast<int>(hundredthsFromText(text));
    return trimmed(text).starts_with('-') ? -magnitude : magnitude;
}

std::string distanceText(int distance, int event) {
    if (event != kMileRun) return std::to_string(distance);
    std::string text = std::to_string(distance / 10);
    if (distance % 10 != 0) text += "." + std::to_string(distance % 10);
    return text;
}

int distanceFromText(std::string_view text, int event) {
    if (event != kMileRun) return static_cast<int>(leadingNumber(text));
    return static_cast<int>((hundredthsFromText(text) + 5) / 10);
}

std::string ageRangeText(int loHi) { return zeroPadded(loHi % 10000, 4); }

std::string bracketText(const std::optional<BracketText>& bracket) {
    if (!bracket) return "0099YY";
    return twoDigits(bracket->lowAge) + twoDigits(bracket->highAge) +
           (bracket->lowUnit + " ").substr(0, 1) + (bracket->highUnit + " ").substr(0, 1);
}

std::optional<BracketText> bracketFromText(std::string_view text) {
    const std::string value = trimmed(text);
    if (value.size() != 6 || value == "0099YY" || !allDigits(value.substr(0, 4))) return std::nullopt;
    return BracketText{digitsValue(value.substr(0, 2)), digitsValue(value.substr(2, 2)), trimmed(value.substr(4, 1)),
                       trimmed(value.substr(5, 1))};
}

std::string vn3DateText(const std::optional<Date>& date) {
    if (!date) return {};
    const int year = static_cast<int>(date->year());
    return monthAndDay(*date) + (year < 2000 ? "/" : "-") + twoDigits(year);
}

std::string bestMarksDateText(const std::optional<Date>& date) {
    if (!date) return {};
    return monthAndDay(*date) + "-" + twoDigits(static_cast<int>(date->year()));
}

std::string recordDateText(const std::optional<Date>& date) {
    if (!date) return {};
    return twoDigits(static_cast<int>(static_cast<unsigned>(date->month()))) +
           twoDigits(static_cast<int>(static_cast<unsigned>(date->day()))) +
           zeroPadded(static_cast<int>(date->year()), 4);
}

std::optional<Date> vn3DateFromText(std::string_view text) {
    const std::string value = trimmed(text);
    if (value.size() != 8 || value[2] != '/' || (value[5] != '/' && value[5] != '-')) return std::nullopt;
    const auto month = value.substr(0, 2), day = value.substr(3, 2), year = value.substr(6, 2);
    if (!allDigits(month) || !allDigits(day) || !allDigits(year)) return std::nullopt;
    return makeDate((value[5] == '/' ? 1900 : 2000) + digitsValue(year), digitsValue(month), digitsValue(day));
}

std::optional<Date> recordDateFromText(std::string_view text) {
    const std::string value = trimmed(text);
    if (value.size() != 8 || !allDigits(value)) return std::nullopt;
    return makeDate(digitsValue(value.substr(4, 4)), digitsValue(value.substr(0, 2)), digitsValue(value.substr(2, 2)));
}

std::string timeOfDayText(std::chrono::minutes sinceMidnight) {
    const auto total = static_cast<int>(sinceMidnight.count() % (24 * 60));
    const int hour = total / 60, minute = total % 60;
    return twoDigits(hour > 12 ? hour - 12 : hour) + ":" + twoDigits(minute) + (hour >= 12 ? " PM" : " AM");
}

std::optional<std::chrono::minutes> timeOfDayFromText(std::string_view text) {
    const std::string value = trimmed(text);
    if (value.size() != 8 || value[2] != ':' || value[5] != ' ') return std::nullopt;
    const auto hourText = value.substr(0, 2), minuteText = value.substr(3, 2), half = value.substr(6, 2);
    if (!allDigits(hourText) || !allDigits(minuteText) || (half != "AM" && half != "PM")) return std::nullopt;
    int hour = digitsValue(hourText);
    const int minute = digitsValue(minuteText);
    if (hour > 12 || minute > 59) return std::nullopt;
    if (half == "PM" && hour < 12) hour += 12;
    if (half == "AM" && hour == 12) hour = 0;
    return std::chrono::minutes{hour * 60 + minute};
}

long long leadingNumber(std::string_view text) {
    const std::string value = trimmed(text);
    std::size_t i = 0;
    const bool negative = !value.empty() && value[0] == '-';
    if (!value.empty() && (value[0] == '-' || value[0] == '+')) ++i;
    long long number = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])) && number < 1'000'000'000'000; ++i)
        number = number * 10 + (value[i] - '0');
    return negative ? -number : number;
}

}  // namespace sk::vn3
