#pragma once
// Line layouts as data: each field of a line type names its columns, the record member it
// carries and how the value is coded. One table serves the writer, the reader and the dump, so
// that the three can never disagree about a column.

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/db/date.h"
#include "core/interchange/vn3_codes.h"
#include "core/interchange/vn3_line.h"

namespace sk::vn3 {

enum class Codec {
    Text,           // left-justified, cut; parts of one value at several places are joined on reading
    TextRight,      // the same, right-justified
    Unit,           // a unit flag, read as "M" when blank
    Wind,           // a wind reading, "-0.0" read as "NWI"
    AthleteSex,     // copied; read as "M" or "F"
    EventSex,       // copied; read as "M", "F" or "X"
    Number,         // right-justified; a number wider than its columns refuses the line
    Positive,       // right-justified, written only when above 0
    Digits,         // zero-padded to the width of the field ("0099", "05")
    Flag,           // "X" when set
    YesNo,          // "Y" or "N"
    Date,           // "mm/dd/yy" before 2000, "mm/dd-yy" from 2000 on
    BestMarksDate,  // "mm/dd-yy"
    RecordDate,     // "mmddyyyy"
    TimeOfDay,      // "03:07 PM"
    EventLetter,
    Distance,       // tenths of a mile as a decimal for the Mile Run (uses the record's EVENT)
    Mark,           // |mark| / 100 with two decimals; sign from the record's DISTANCE on reading
    Points,         // hundredths as a number with two decimals
    Special,        // special result letter
    Bracket,        // six-character bracket text
    KindLetter,     // written from the record's DISTANCE and EVENT; not read
    Constant,       // writes the field's name itself; not read
};

// Which writers write a field, and whether the reader reads it.
enum Use : unsigned {
    kEntries = 1,              // the entries form of a line
    kResults = 2,              // the results form, and every line that has only one form
    kRead = 4,
    kWrite = kEntries | kResults,
    kAll = kWrite | kRead,
};

template <class Rec>
using Member = std::variant<std::monostate, std::string Rec::*, int Rec::*, bool Rec::*, std::optional<Date> Rec::*,
                            std::optional<std::chrono::minutes> Rec::*, std::optional<BracketText> Rec::*>;

template <class Rec>
struct Field {
    int first;                 // 1-based columns, inclusive
    int last;
    std::string_view name;     // the member's name (the text itself for a Constant)
    Member<Rec> member = {};
    Codec codec = Codec::Text;
    unsigned use = kAll;
    int fromChar = 1;          // for a text carried in parts: the first character of this part
};

template <class Rec>
struct Layout {
    std::string_view type;
    std::span<const Field<Rec>> fields;
};

// Joins one part of a text read from columns into what earlier parts gave. The parts before
// this one filled their columns completely (that is why there is a further part), so the value
// is padded back to fromChar - 1 characters first: a blank at the end of a part is kept.
void joinTextPart(std::string& value, std::string_view rawPart, int fromChar);

// A value of any member as the dump shows it.
std::string displayText(const std::string& value);
std::string displayText(int value);
std::string displayText(bool value);
std::string displayText(const std::optional<Date>& value);
std::string displayText(const std::optional<std::chrono::minutes>& value);
std::string displayText(const std::optional<BracketText>& value);

namespace detail {

template <class Rec>
int eventOf(const Rec& record) {
    if constexpr (requires { record.EVENT; }) return record.EVENT;
    else return 0;
}

template <class Rec>
int distanceOf(const Rec& record) {
    if constexpr (requires { record.DISTANCE; }) return record.DISTANCE;
    else return 0;
}

template <class T, class Rec>
const T& get(const Field<Rec>& field, const Rec& record) {
    return record.*std::get<T Rec::*>(field.member);
}

template <class T, class Rec>
T& get(const Field<Rec>& field, Rec& record) {
    return record.*std::get<T Rec::*>(field.member);
}

}  // namespace detail

template <class Rec>
void writeField(LineBuilder& line, const Field<Rec>& field, const Rec& record) {
    using detail::get;
    const int first = field.first, last = field.last;
    auto integer = [&] { return get<int>(field, record); };
    auto text = [&] { return std::string_view(get<std::string>(field, record)); };
    switch (field.codec) {
    case Codec::Text:
    case Codec::Unit:
    case Codec::Wind:
    case Codec::AthleteSex:
    case Codec::EventSex: line.text(first, last, text(), field.fromChar); break;
    case Codec::TextRight: line.textRight(first, last, text(), field.fromChar); break;
    case Codec::Number: line.number(first, last, integer()); break;
    case Codec::Positive:
        if (integer() > 0) line.number(first, last, integer());
        break;
    case Codec::Digits: {
        const std::string digits = std::to_string(integer());
        const auto width = static_cast<std::size_t>(last - first + 1);
        line.numeral(first, last, std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits);
        break;
    }
    case Codec::Flag: line.text(first, last, get<bool>(field, record) ? "X" : ""); break;
    case Codec::YesNo: line.text(first, last, get<bool>(field, record) ? "Y" : "N"); break;
    case Codec::Date: line.text(first, last, vn3DateText(get<std::optional<Date>>(field, record))); break;
    case Codec::BestMarksDate:
        line.text(first, last, bestMarksDateText(get<std::optional<Date>>(field, record)));
        break;
    case Codec::RecordDate: line.text(first, last, recordDateText(get<std::optional<Date>>(field, record))); break;
    case Codec::TimeOfDay:
        if (const auto& time = get<std::optional<std::chrono::minutes>>(field, record))
            line.text(first, last, timeOfDayText(*time));
        break;
    case Codec::EventLetter: line.text(first, last, eventLetter(integer())); break;
    case Codec::Distance: line.numeral(first, last, distanceText(integer(), detail::eventOf(record))); break;
    case Codec::Mark: line.numeral(first, last, markText(integer())); break;
    case Codec::Points: line.numeral(first, last, pointsText(integer())); break;
    case Codec::Special: line.text(first, last, specialLetter(integer())); break;
    case Codec::Bracket: line.text(first, last, bracketText(get<std::optional<BracketText>>(field, record))); break;
    case Codec::KindLetter:
        line.text(first, last, eventKindLetter(detail::distanceOf(record), detail::eventOf(record)));
        break;
    case Codec::Constant: line.text(first, last, field.name); break;
    }
}

template <class Rec>
void readField(const LineView& line, const Field<Rec>& field, Rec& record) {
    using detail::get;
    const std::string raw = line.raw(field.first, field.last);
    auto integer = [&]() -> int& { return get<int>(field, record); };
    auto text = [&]() -> std::string& { return get<std::string>(field, record); };
    switch (field.codec) {
    case Codec::Text:
    case Codec::TextRight: joinTextPart(text(), raw, field.fromChar); break;
    case Codec::Unit: text() = trimmed(raw).empty() ? "M" : trimmed(raw); break;
    case Codec::Wind: text() = windFromFile(raw); break;
    case Codec::AthleteSex: text() = athleteSexFromFile(raw); break;
    case Codec::EventSex: text() = eventSexFromFile(raw); break;
    case Codec::Number:
    case Codec::Positive:
    case Codec::Digits: integer() = static_cast<int>(leadingNumber(raw)); break;
    case Codec::Flag: get<bool>(field, record) = trimmed(raw) == "X"; break;
    case Codec::YesNo: get<bool>(field, record) = trimmed(raw) == "Y"; break;
    case Codec::Date:
    case Codec::BestMarksDate: get<std::optional<Date>>(field, record) = vn3DateFromText(raw); break;
    case Codec::RecordDate: get<std::optional<Date>>(field, record) = recordDateFromText(raw); break;
    case Codec::TimeOfDay: get<std::optional<std::chrono::minutes>>(field, record) = timeOfDayFromText(raw); break;
    case Codec::EventLetter: integer() = eventFromLetter(raw); break;
    case Codec::Distance: integer() = distanceFromText(raw, detail::eventOf(record)); break;
    case Codec::Mark: integer() = markFromText(raw, detail::eventOf(record), detail::distanceOf(record)); break;
    case Codec::Points: integer() = pointsFromText(raw); break;
    case Codec::Special: integer() = specialFromText(raw); break;
    case Codec::Bracket: get<std::optional<BracketText>>(field, record) = bracketFromText(raw); break;
    case Codec::KindLetter:
    case Codec::Constant: break;
    }
}

// Writes every field of `layout` that the form `use` writes, into `line`.
template <class Rec>
void writeFields(LineBuilder& line, std::span<const Field<Rec>> fields, const Rec& record, unsigned use) {
    for (const auto& field : fields)
        if (field.use & use) writeField(line, field, record);
}

// Reads every field that the reader reads, in the order of the table (a Distance after the
// EventLetter it depends on, a Mark after its Distance).
template <class Rec>
void readFields(std::string_view line, std::span<const Field<Rec>> fields, Rec& record) {
    const LineView view(line);
    for (const auto& field : fields)
        if (field.use & kRead) readField(view, field, record);
}

// The read fields of a table as name=value pairs, each name once, values as now in `record`.
template <class Rec>
std::vector<std::pair<std::string, std::string>> describeFields(std::span<const Field<Rec>> fields,
                                                                const Rec& record) {
    std::vector<std::pair<std::string, std::string>> described;
    for (const auto& field : fields) {
        if (!(field.use & kRead)) continue;
        const std::string name(field.name);
        bool seen = false;
        for (const auto& [each, value] : described) seen = seen || each == name;
        if (seen) continue;
        std::visit(
            [&](auto member) {
                if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                    described.emplace_back(name, displayText(record.*member));
            },
            field.member);
    }
    return described;
}

}  // namespace sk::vn3
