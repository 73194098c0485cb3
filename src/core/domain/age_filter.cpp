#include "core/domain/age_filter.h"

#include <string>
#include <utility>
#include <vector>

#include "core/domain/age.h"

namespace sk {
namespace {

struct Bound {
    const char* comparison;
    Value value;
};

SqlCondition rangeCondition(std::string_view column, const std::vector<Bound>& bounds, NoAgeRule noAge) {
    SqlCondition inner;
    for (const auto& bound : bounds) {
        inner.sql += inner.sql.empty() ? "" : " AND ";
        inner.add("(" + std::string(column) + " " + bound.comparison + " ?)", bound.value);
    }
    SqlCondition result;
    switch (noAge) {
        case NoAgeRule::Never:
            result.sql = " AND (" + std::string(column) + " IS NOT NULL)";
            if (!inner.empty()) result.sql += " AND " + inner.sql;
            break;
        case NoAgeRule::EveryRange:
            if (!inner.empty()) result.sql = " AND (" + std::string(column) + " IS NULL OR (" + inner.sql + "))";
            break;
        case NoAgeRule::OpenRangeOnly:
            if (!inner.empty()) result.sql = " AND " + inner.sql;
            break;
    }
    result.args = std::move(inner.args);
    return result;
}

}  // namespace

NoAgeRule noAgeRuleFromOption(int value) {
    switch (value) {
        case 0: return NoAgeRule::Never;
        case 1: return NoAgeRule::EveryRange;
        default: return NoAgeRule::OpenRangeOnly;
    }
}

SqlCondition BirthDateFilter(std::optional<Date> earliest, std::optional<Date> latest, std::string_view column,
                             NoAgeRule noAge) {
    std::vector<Bound> bounds;
    if (latest) bounds.push_back({"<=", toIsoText(*latest)});
    if (earliest) bounds.push_back({">=", toIsoText(*earliest)});
    return rangeCondition(column, bounds, noAge);
}

SqlCondition BirthRangeFilter(int low, int high, Date ageUpDate, std::string_view column, NoAgeRule noAge) {
    std::optional<Date> earliest, latest;
    if (low > 0) latest = latestBirthAtAge(ageUpDate, low);
    if (high < 99) earliest = earliestBirthAtAge(ageUpDate, high);
    return BirthDateFilter(earliest, latest, column, noAge);
}

SqlCondition AgeRangeFilter(int low, int high, std::string_view column, NoAgeRule noAge) {
    std::vector<Bound> bounds;
    if (low > 0) bounds.push_back({">=", std::int64_t{low}});
    if (high < 99) bounds.push_back({"<=", std::int64_t{high}});
    return rangeCondition(column, bounds, noAge);
}

}  // namespace sk
