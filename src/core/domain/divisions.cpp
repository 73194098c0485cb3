#include "core/domain/divisions.h"

#include <algorithm>

#include "core/domain/age.h"
#include "core/i18n/local_string.h"

namespace sk {

using namespace std::chrono;

std::optional<DateRule> dateRuleFromCode(std::string_view code) {
    if (code == "Y" || code == "y") return DateRule::YearOfMeet;
    if (code == "D" || code == "d") return DateRule::FirstDay;
    if (code == "L" || code == "l") return DateRule::LastDay;
    return std::nullopt;
}

std::string dateRuleLabel(DateRule rule) {
    switch (rule) {
        case DateRule::YearOfMeet: return GetLocalString(8810, "Year of Meet");
        case DateRule::FirstDay: return GetLocalString(8811, "Day 1 of Meet");
        case DateRule::LastDay: return GetLocalString(8812, "Last Day of Meet");
    }
    return {};
}

AgesByRule AgesByRule::of(Date birth, Date meetFirstDay, Date meetLastDay) {
    return {static_cast<int>(meetFirstDay.year()) - static_cast<int>(birth.year()), GetAge(birth, meetFirstDay),
            GetAge(birth, meetLastDay)};
}

std::optional<int> AgesByRule::by(std::string_view ruleCode) const {
    switch (dateRuleFromCode(ruleCode).value_or(DateRule{})) {
        case DateRule::YearOfMeet: return yearOfMeet;
        case DateRule::FirstDay: return firstDay;
        case DateRule::LastDay: return lastDay;
    }
    return std::nullopt;
}

namespace {

bool holdsAges(const Division& division, std::optional<int> lowSideAge, std::optional<int> highSideAge) {
    const bool lowHolds = division.lowAge <= 0 || (lowSideAge && *lowSideAge >= division.lowAge);
    const bool highHolds = division.highAge >= 99 || (highSideAge && *highSideAge <= division.highAge);
    return lowHolds && highHolds;
}

}  // namespace

DivisionTable::DivisionTable(std::vector<Division> divisions, Date meetFirstDay, Date meetLastDay)
    : firstDay_(meetFirstDay), lastDay_(meetLastDay) {
    std::stable_sort(divisions.begin(), divisions.end(),
                     [](const Division& a, const Division& b) { return a.number < b.number; });
    const year meetYear = meetFirstDay.year();
    for (auto& division : divisions) {
        Row row{std::move(division), std::nullopt, std::nullopt, false};
        const Division& d = row.division;
        if (d.lowAge > 0) {
            switch (dateRuleFromCode(d.lowRule).value_or(DateRule{})) {
                case DateRule::YearOfMeet: row.latestBirth = Date{meetYear - years{d.lowAge}, December, day{31}}; break;
                case DateRule::FirstDay: row.latestBirth = latestBirthAtAge(meetFirstDay, d.lowAge); break;
                case DateRule::LastDay: row.latestBirth = latestBirthAtAge(meetLastDay, d.lowAge); break;
                default: row.holdsNoBirthDate = true;
            }
        }
        if (d.highAge < 99) {
            switch (dateRuleFromCode(d.highRule).value_or(DateRule{})) {
                case DateRule::YearOfMeet: row.earliestBirth = Date{meetYear - years{d.highAge}, January, day{1}}; break;
                case DateRule::FirstDay: row.earliestBirth = earliestBirthAtAge(meetFirstDay, d.highAge); break;
                case DateRule::LastDay: row.earliestBirth = earliestBirthAtAge(meetLastDay, d.highAge); break;
                default: row.holdsNoBirthDate = true;
            }
        }
        rows_.push_back(std::move(row));
    }
}

const DivisionTable::Row* DivisionTable::find(int number) const {
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.division.number == number; });
    return it == rows_.end() ? nullptr : &*it;
}

int DivisionTable::AgeForDivision(int number, Date birth) const {
    const Row* row = find(number);
    if (!row) return 0;
    return agesOf(birth).by(row->division.lowRule).value_or(0);
}

int DivisionTable::DivisionForAge(int age) const {
    for (const auto& row : rows_)
        if (holdsAges(row.division, age, age)) return row.division.number;
    return 0;
}

int DivisionTable::DivisionForAge(const AgesByRule& ages) const {
    for (const auto& row : rows_)
        if (holdsAges(row.division, ages.by(row.division.lowRule), ages.by(row.division.highRule)))
            return row.division.number;
    return 0;
}

int DivisionTable::DivisionForBirth(Date birth) const {
    const sys_days day{birth};
    for (const auto& row : rows_) {
        if (row.holdsNoBirthDate) continue;
        if (row.earliestBirth && day < sys_days{*row.earliestBirth}) continue;
        if (row.latestBirth && day > sys_days{*row.latestBirth}) continue;
        return row.division.number;
    }
    return 0;
}

std::string DivisionTable::DivisionAbbr(int number) const {
    const Row* row = find(number);
    return row ? row->division.abbr : std::string{};
}

std::string DivisionTable::DivisionName(int number) const {
    const Row* row = find(number);
    return row ? row->division.name : std::string{};
}

}  // namespace sk
