#pragma once
// The divisions (BRACKET rows) as transfer files carry them: a record or standard of a division
// travels with the division's bracket text (ages and date rules) and abbreviation, and is matched
// back to the division of the same text on import.

#include <optional>
#include <string>
#include <vector>

#include "core/domain/divisions.h"
#include "core/interchange/vn3_codes.h"

namespace sk {

class Database;

class TransferBrackets {
public:
    explicit TransferBrackets(Database& db);

    // Nothing for division 0 or one not on file.
    std::optional<vn3::BracketText> text(int number) const;
    std::string abbreviation(int number) const;
    // The first division of that text; 0 for none.
    int number(const std::optional<vn3::BracketText>& text) const;

private:
    const Division* find(int number) const;
    std::vector<Division> divisions_;
};

}  // namespace sk
