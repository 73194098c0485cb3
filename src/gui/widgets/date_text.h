#pragma once
// Dates as the windows show them and as the coach types them, in the interface language's order:
// "05/18/2024" in English, "18.05.2024" in German, "18/05/2024" in Spanish and French. Typed dates
// may also use two-digit years ("5/18/24" is 2024), any of the separators / . -, or the ISO form
// ("2024-05-18") in every language.

#include <QString>

#include <optional>

#include "core/db/date.h"

namespace sk::gui {

QString dateText(const std::optional<Date>& date);

// The date of a typed text; nothing for an empty or unreadable text.
std::optional<Date> readDate(const QString& text);

// The pattern a date field shows while empty ("mm/dd/yyyy", "TT.MM.JJJJ", ...).
QString datePlaceholder();

}  // namespace sk::gui
