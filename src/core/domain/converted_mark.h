#pragma once
// A mark as printed in the other measuring system beside its own: a metric measurement in feet
// and inches (down to the quarter inch below), an English one in metres (down to the centimetre),
// a hand time as its automatic equivalent. Points and automatic times have no other form.

#include <string>
#include <string_view>

#include "core/domain/marks.h"

namespace sk {

std::string otherSystemMarkText(Mark mark, std::string_view unit, std::string_view timing, int event, int distance,
                                const HandTimingAdjustments& adjustments);

}  // namespace sk
