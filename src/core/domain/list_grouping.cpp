#include "core/domain/list_grouping.h"

#include "core/i18n/local_string.h"
#include "core/util/text.h"

namespace sk {

std::optional<ListGrouping> listGroupingFromCode(std::string_view code) {
    const std::string letter = upperCased(code);
    if (letter == "O") return ListGrouping::Open;
    if (letter == "A") return ListGrouping::AgeGroups;
    if (letter == "B") return ListGrouping::Bracket;
    if (letter == "D") return ListGrouping::Division;
    return std::nullopt;
}

std::string listGroupingCode(ListGrouping grouping) { return std::string(1, static_cast<char>(grouping)); }

std::optional<ListGrouping> listGroupingFromWord(std::string_view word) {
    const std::string lower = lowerCased(word);
    if (lower == "open") return ListGrouping::Open;
    if (lower == "age") return ListGrouping::AgeGroups;
    if (lower == "bracket") return ListGrouping::Bracket;
    if (lower == "division") return ListGrouping::Division;
    return std::nullopt;
}

std::string listGroupingName(ListGrouping grouping) {
    switch (grouping) {
    case ListGrouping::Open: return GetLocalString(13500, "Open");
    case ListGrouping::AgeGroups: return GetLocalString(13501, "Age Groups");
    case ListGrouping::Bracket: return GetLocalString(13502, "Brackets");
    case ListGrouping::Division: return GetLocalString(13503, "Age Division");
    }
    return {};
}

}  // namespace sk
