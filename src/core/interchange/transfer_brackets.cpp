#include "core/interchange/transfer_brackets.h"

#include "core/domain/division_store.h"

namespace sk {

TransferBrackets::TransferBrackets(Database& db) : divisions_(loadDivisions(db)) {}

const Division* TransferBrackets::find(int number) const {
    if (number == 0) return nullptr;
    for (const auto& division : divisions_)
        if (division.number == number) return &division;
    return nullptr;
}

std::optional<vn3::BracketText> TransferBrackets::text(int number) const {
    const auto* division = find(number);
    if (!division) return std::nullopt;
    return vn3::BracketText{division->lowAge, division->highAge, division->lowRule, division->highRule};
}

std::string TransferBrackets::abbreviation(int number) const {
    const auto* division = find(number);
    return division ? division->abbr : std::string();
}

int TransferBrackets::number(const std::optional<vn3::BracketText>& text) const {
    if (!text) return 0;
    for (const auto& division : divisions_)
        if (vn3::BracketText{division.lowAge, division.highAge, division.lowRule, division.highRule} == *text)
            return division.number;
    return 0;
}

}  // namespace sk
