#pragma once
// Marks as a coach types them, in every form the program reads: times with and without colon and
// period, hand times, metric marks in metres or centimetres, English marks with a dash, an
// apostrophe or digits only, points totals, special results and exhibition marks. Performances
// come from the same model as the generated databases.

#include <cstdint>
#include <string>
#include <vector>

#include "core/domain/marks.h"

namespace sk::bench {

struct TypedMark {
    std::string text;
    int event = 0;
    int distance = 0;
    std::string unit;
    Mark expected = 0;  // the mark the text stands for (0 for a special result)
};

std::vector<TypedMark> typedMarks(std::size_t count, std::uint64_t seed);

}  // namespace sk::bench
