// Reading typed marks: results, records and standards (ParseMark), entry seeds (ParseSeedMark),
// and the measurement and points readers they share.

#include <algorithm>
#include <limits>

#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/domain/mark_text.h"
#include "core/domain/marks.h"
#include "core/i18n/local_string.h"

namespace sk {

using marktext::digitValue;
using marktext::isDigit;

namespace {

// A time text carries at most eight digits (HH:MM:SS.hh): a time of 100 hours or more could not be
// typed back from its display.
constexpr Mark kTimeLimit = 100 * 360000;

// The largest measurement accepted from the keyboard: 300 m, in centimetres.
constexpr std::int64_t kMetricLimit = 30000;

std::nullopt_t refuse(const std::string& message) {
    showMessage(message);
    return std::nullopt;
}

// The special result a text names; tested in this order on the whole text, so "DNS" reads as
// did not finish and "FOUL" as a foul.
int specialCodeOf(std::string_view text) {
    if (text.find("DN") != std::string_view::npos) return special::DidNotFinish;
    if (text.find('N') != std::string_view::npos) return special::NoMark;
    if (text.find('Q') != std::string_view::npos) return special::Disqualified;
    if (text.find('F') != std::string_view::npos) return special::Foul;
    if (text.find('S') != std::string_view::npos) return special::Scratched;
    return special::None;
}

// A dash always means feet and inches: a dashed measurement is read in English units whatever the
// unit of the event.
std::optional<Measurement> readFieldMark(std::string_view working, std::string& unit) {
    if (working.find('-') != std::string_view::npos) unit = "E";
    return ParseMeasurement(working, unit);
}

}  // namespace

std::optional<ParsedMark> ParseMark(std::string_view typed, int event, int distance, std::string_view unit) {
    std::string text = marktext::trimUpper(typed);
    if (text.empty()) return std::nullopt;
    const std::string_view eventUnit = normalUnit(unit);
    if (text.front() == '.' && !(eventUnit == "M" && event == event::kHighJump))
        return refuse(GetLocalString(8000, "Misplaced period."));

    ParsedMark result;
    result.unit = eventUnit;
    if (const int code = specialCodeOf(text); code != special::None) {
        result.special = code;
        result.text = FormatSpecialMark(code, event, distance);
        return result;
    }
    if (text.front() == 'X') {
        result.exhibition = "X";
        text.erase(0, 1);
        if (text.empty()) return std::nullopt;
    }
    bool unitTyped = true;
    if (text.back() == 'M') result.unit = "M";
    else if (text.back() == 'E' || text.back() == '"') result.unit = "E";
    else unitTyped = false;
    if (unitTyped) text.pop_back();

    // The working copy: both separators become "-", blanks go.
    std::string working;
    int separators = 0;
    for (char c : text) {
        if (!isDigit(c) && std::string_view("-'.:H ").find(c) == std::string_view::npos)
            return refuse(GetLocalString(8001, "Invalid Mark"));
        if (c == '-' || c == '\'') {
            ++separators;
            working += '-';
        } else if (c != ' ') {
            working += c;
        }
    }
    if (separators >= 2) return refuse(GetLocalString(8002, "Unclear Mark format"));

    switch (markKind(event, distance)) {
    case MarkKind::Time: {
        // A race is run in the unit of its event: a time cannot move it to the other one.
        if (result.unit != eventUnit)
            return refuse(
                GetLocalString(8015, "A time is kept in the unit of its race: type it without a unit letter."));
        if (text.size() < 3) return refuse(GetLocalString(8003, "Invalid Time"));
        const bool hand = text.back() == 'H';
        const Mark mark = TimeTextToHundredths(text);
        if (mark < 100 || mark >= kTimeLimit) return refuse(GetLocalString(8003, "Invalid Time"));
        result.mark = mark;
        result.timing = hand ? "H" : "A";
        result.text = FormatTime(mark, false);
        if (hand) result.text.back() = 'h';
        return result;
    }
    case MarkKind::Measure: {
        if (working.find('-') != std::string::npos && unitTyped && result.unit == "M")
            return refuse(GetLocalString(8002, "Unclear Mark format"));
        const auto measured = readFieldMark(working, result.unit);
        if (!measured || measured->mark == 0) return std::nullopt;
        result.mark = measured->mark;
        result.text = measured->text;
        return result;
    }
    case MarkKind::Points: {
        const auto points = ParsePoints(working);
        if (!points || *points == 0) return std::nullopt;
        result.mark = *points;
        result.text = FormatPoints(*points);
        return result;
    }
    }
    return std::nullopt;
}

std::optional<ParsedMark> ParseSeedMark(std::string_view typed, bool timed, std::string_view unit) {
    std::string text = marktext::trimUpper(typed);
    ParsedMark result;
    result.unit = normalUnit(unit);
    if (!text.empty() && text.front() == 'X') {
        result.exhibition = "X";
        text.erase(0, 1);
    }
    if (text.empty()) return result;
    if (text.find('N') != std::string::npos) {
        result.special = special::NoMark;
        result.text = "NT";
        return result;
    }
    // The entry fields let no other character through; text typed elsewhere (the command line) is
    // told why it is refused.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || std::string_view(":.'-").find(c) != std::string_view::npos; }))
        return refuse(GetLocalString(8001, "Invalid Mark"));

    if (timed) {
        const Mark mark = TimeTextToHundredths(text);
        if (mark < 500) return refuse(GetLocalString(8008, "Time entered is too low."));
        if (mark >= kTimeLimit) return refuse(GetLocalString(8003, "Invalid Time"));
        result.mark = mark;
        result.timing = "A";
        result.text = FormatTime(mark, false);
        return result;
    }
    std::replace(text.begin(), text.end(), '\'', '-');
    const auto measured = readFieldMark(text, result.unit);
    if (!measured) return std::nullopt;
    result.mark = measured->mark;
    if (measured->mark != 0) result.text = measured->text;
    return result;
}

std::optional<Measurement> ParseMeasurement(std::string_view text, std::string_view unit) {
    const bool english = isEnglishUnit(unit);
    const auto unclear = [&] {
        return refuse(std::string(text) + GetLocalString(8004, " meaning unclear, re-enter, please !"));
    };
    if (!std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || c == '.' || c == '-'; }))
        return refuse(GetLocalString(8007, "Invalid measurement !"));
    if (std::count(text.begin(), text.end(), '.') > 1 || std::count(text.begin(), text.end(), '-') > 1)
        return unclear();
    std::string s(text);
    if (s.find('-') != std::string::npos && !english) return refuse(GetLocalString(8007, "Invalid measurement !"));

    // Whole units take two digits: 12-6.25 -> 12-06.25, 5.25 -> 05.25, .95 -> 00.95.
    const auto positionOf = [&](char c) {  // counted from 1, 0 when absent
        const auto at = s.find(c);
        return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    };
    const int dashAt = positionOf('-');
    const int periodAt = positionOf('.');
    if (periodAt - dashAt == 2) s.insert(static_cast<std::size_t>(dashAt), "0");
    else if (periodAt - dashAt == 1) s.insert(static_cast<std::size_t>(dashAt), "00");

    // Two decimals, then the period goes.
    if (const auto period = s.find('.'); period != std::string::npos) {
        const std::size_t decimals = s.size() - period - 1;
        if (decimals == 0) s += "00";
        else if (decimals == 1) s += isDigit(s.back()) ? "0" : "00";
        else if (decimals > 2) return unclear();
        s.erase(period, 1);
    }

    std::int64_t value = 0;
    if (!english) {
        value = digitValue(s);
        if (value > kMetricLimit) return refuse(GetLocalString(8005, "Maximum permitted is 300 meters !"));
    } else {
        // Feet, a dash, then four digits: inches, inches, and the fraction in hundredths.
        auto dash = s.find('-');
        if (dash != std::string::npos) {
            const std::size_t after = s.size() - dash - 1;
            if (after == 0) s += "0000";
            else if (after == 1) s.insert(dash + 1, "0").append("00");
            else if (after == 2) s += "00";
            else if (after == 3) s += "0";
            else if (after > 4) return unclear();
        } else if (s.size() < 5) {
            return refuse(GetLocalString(8007, "Invalid measurement !"));
        }
        if (s.size() > 3 && digitValue(s.substr(s.size() - 4, 2)) > 11)
            return refuse(GetLocalString(8006, "Inches cannot exceed 11 !"));
        if (dash == std::string::npos) {
            dash = s.size() - 4;
            s.insert(dash, "-");
        }
        const std::int64_t feet = digitValue(std::string_view(s).substr(0, dash));
        const std::int64_t rest = digitValue(std::string_view(s).substr(dash + 1)) / 25 * 25;
        value = feet * 1200 + rest;
        // The same ceiling as for metric marks: 300 m is 300000000 / 254 hundredths of an inch.
        if (value * 254 > kMetricLimit * 10000) return refuse(GetLocalString(8005, "Maximum permitted is 300 meters !"));
    }
    const Mark mark = static_cast<Mark>(-value);
    return Measurement{mark, english ? FormatEnglishMark(mark, false) : FormatMetricMark(mark)};
}

std::optional<Mark> ParsePoints(std::string_view text) {
    // Digits are read as a number of points, with an optional decimal part; other characters are
    // ignored.
    std::string whole, decimals;
    bool period = false;
    for (char c : text) {
        if (c == '.') {
            if (period) return refuse(GetLocalString(8001, "Invalid Mark"));
            period = true;
        } else if (isDigit(c)) {
            (period ? decimals : whole) += c;
        }
    }
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 8) return refuse(GetLocalString(8001, "Invalid Mark"));

    // Hundredths of points, rounded half to even on the digits beyond.
    const std::string beyond = decimals.size() > 2 ? decimals.substr(2) : std::string();
    decimals.resize(2, '0');
    std::int64_t hundredths = digitValue(whole) * 100 + digitValue(decimals);
    if (!beyond.empty()) {
        const bool moreThanHalf = beyond[0] > '5' || (beyond[0] == '5' && beyond.find_first_not_of('0', 1) != std::string::npos);
        const bool half = beyond[0] == '5' && !moreThanHalf;
        if (moreThanHalf || (half && hundredths % 2 != 0)) ++hundredths;
    }
    if (hundredths > std::numeric_limits<Mark>::max()) return refuse(GetLocalString(8001, "Invalid Mark"));
    return static_cast<Mark>(-hundredths);
}

}  // namespace sk
