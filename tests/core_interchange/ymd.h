#pragma once
// Calendar dates written briefly in the tests.

#include "core/db/date.h"

namespace sk::vn3 {

inline Date ymd(int y, unsigned m, unsigned d) {
    return Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

}  // namespace sk::vn3
