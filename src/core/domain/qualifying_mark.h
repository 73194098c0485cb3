#pragma once
// The qualifying mark of an entry event (MTEVENTE.STANDARD), typed like any result mark in the
// unit of the event.

#include <optional>
#include <string_view>

#include "core/domain/marks.h"

namespace sk {

// Reads a qualifying mark typed for an event of unit `unit` ("M" or "E"). An empty text clears
// the mark (0). Refusals show their message: no unit chosen yet, a mark in the other unit, or a
// text that is not a mark.
std::optional<Mark> ParseQualifyingMark(std::string_view text, int event, long distance, std::string_view unit);

}  // namespace sk
