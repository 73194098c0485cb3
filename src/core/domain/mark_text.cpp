/*
 * Trims and upper-cases text, and reads decimal digits while saturating at a cap.
 */
#include "core/domain/mark_text.h"

#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk::marktext {

std::string trimUpper(std::string_view text) { return upperCased(trimmed(text)); }

std::int64_t digitValue(std::string_view digits, std::int64_t cap) {
    std::int64_t value = 0;
    for (char c : digits) {
        if (!isDigit(c)) continue;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the value stays below cap before the next multiply by 10:
        // "12a34" with cap 100 gives 100.
        if (value >= cap) return cap;
    }
    return value;
}

}  // namespace sk::marktext
