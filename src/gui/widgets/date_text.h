#pragma once
// Dates as the windows show them and as the coach types them: month/day/year ("05/18/2024").
// Typed dates may also use two-digit years ("5/18/24" is 2024), dashes or dots, or the ISO form
// ("2024-05-18").

#include <QString>

#include <optional>

#include "core/db/date.h"

namespace sk::gui {

QString dateText(const std::optional<Date>& date);

// The date of a typed text; nothing for an empty or unreadable text.
std::optional<Date> readDate(const QString& text);

}  // namespace sk::gui
