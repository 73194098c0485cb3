#include "typed_marks.h"

#include <array>

#include "performance_model.h"
#include "random.h"

namespace sk::bench {
namespace {

struct EventId {
    int event, distance;
    const char* unit;
};
constexpr std::array<EventId, 22> kEvents{{{1, 100, "M"},  {1, 200, "M"},  {1, 400, "M"},  {1, 100, "E"},
                                          {2, 800, "M"},  {2, 1500, "M"}, {2, 5000, "M"}, {2, 10000, "M"},
                                          {3, 10, "E"},   {5, 110, "M"},  {5, 400, "M"},  {9, 0, "M"},
                                          {10, 0, "E"},   {11, 0, "M"},   {11, 0, "E"},   {12, 0, "M"},
                                          {13, 0, "M"},   {13, 0, "E"},   {14, 0, "M"},   {16, 0, "E"},
                                          {23, 0, "M"},   {24, 0, "M"}}};
constexpr std::array<const char*, 8> kSpecials{"DQ", "SCR", "DNF", "DNS", "FOUL", "NH", "NT", "FS"};

std::string withoutSeparators(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ':' && c != '.') digits += c;
    return digits;
}

std::string timeText(Random& random, Mark& mark) {
    const int form = random.between(0, 9);
    if (form == 0) {  // a hand time: "12.4h"
        mark = roundUpToTenth(mark);
        std::string text = FormatTime(mark, false);
        return text.substr(0, text.size() - 1) + "h";
    }
    if (form <= 2) return withoutSeparators(FormatTime(mark, false));  // "1204", "40530"
    return FormatTime(mark, false);                                      // "12.04", "4:05.30"
}

std::string metricText(Random& random, Mark mark) {
    const std::string shown = FormatMetricMark(mark);  // "5.25m"
    switch (random.between(0, 3)) {
    case 0: return std::to_string(-mark);                  // centimetres: "525"
    case 1: return shown;                                  // with its unit letter
    default: return shown.substr(0, shown.size() - 1);   // "5.25"
    }
}

std::string englishText(Random& random, Mark mark) {
    const std::string shown = FormatEnglishMark(mark, false);  // "12-06.25"
    const auto dash = shown.find('-');
    switch (random.between(0, 3)) {
    case 0: return withoutSeparators(shown.substr(0, dash) + shown.substr(dash + 1));  // "120625"
    case 1: return shown.substr(0, dash) + "'" + shown.substr(dash + 1);               // "12'06.25"
    default: return shown;
    }
}

}  // namespace

std::vector<TypedMark> typedMarks(std::size_t count, std::uint64_t seed) {
    Random random(seed);
    std::vector<TypedMark> marks;
    marks.reserve(count);
    while (marks.size() < count) {
        const EventId& id = kEvents[std::size_t(random.between(0, int(kEvents.size()) - 1))];
        TypedMark typed{{}, id.event, id.distance, id.unit, 0};
        if (random.chance(0.03)) {
            typed.text = kSpecials[std::size_t(random.between(0, int(kSpecials.size()) - 1))];
            marks.push_back(std::move(typed));
            continue;
        }
        const MarkKind kind = markKind(id.event, id.distance);
        const std::string sex = random.chance(0.5) ? "M" : "F";
        const double value = performance(averagePerformance(id.event, id.distance, id.unit, sex), kind,
                                         random.normal(0, 1), random.between(13, 30), random.normal(0, 1));
        Mark mark = 0;
        switch (kind) {
        case MarkKind::Time:
            mark = timeMark(value, false);
            typed.text = timeText(random, mark);
            break;
        case MarkKind::Measure:
            mark = std::string_view(id.unit) == "E" ? englishMark(value) : metricMark(value);
            typed.text = std::string_view(id.unit) == "E" ? englishText(random, mark) : metricText(random, mark);
            break;
        case MarkKind::Points:
            mark = pointsMark(value);
            typed.text = FormatPoints(mark);
            break;
        }
        if (random.chance(0.01)) typed.text = "X" + typed.text;
        typed.expected = mark;
        marks.push_back(std::move(typed));
    }
    return marks;
}

}  // namespace sk::bench
