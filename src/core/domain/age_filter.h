#pragma once
// Conditions that select athletes by age, for the WHERE clause of a query on ATHLETE.

#include <optional>
#include <string_view>

#include "core/db/date.h"
#include "core/db/sql_condition.h"

namespace sk {

// Where athletes without a birth date (or without a stored age) belong when athletes are selected
// by age: the options' NoAge value. The default keeps them in the open range only, which is what
// a bounded condition does with a missing value anyway.
enum class NoAgeRule { Never = 0, EveryRange = 1, OpenRangeOnly = 2 };
NoAgeRule noAgeRuleFromOption(int value);

// Athletes whose age on `ageUpDate` is between `low` and `high` (GetAge of their birth date). A
// low age of 0 and a high age of 99 set no limit.
SqlCondition BirthRangeFilter(int low, int high, Date ageUpDate, std::string_view column = "Birth",
                              NoAgeRule noAge = NoAgeRule::OpenRangeOnly);

// Athletes born between two dates, both included; a missing date sets no limit.
SqlCondition BirthDateFilter(std::optional<Date> earliest, std::optional<Date> latest,
                             std::string_view column = "Birth", NoAgeRule noAge = NoAgeRule::OpenRangeOnly);

// The same selection on a stored age column.
SqlCondition AgeRangeFilter(int low, int high, std::string_view column = "Age",
                            NoAgeRule noAge = NoAgeRule::OpenRangeOnly);

}  // namespace sk
