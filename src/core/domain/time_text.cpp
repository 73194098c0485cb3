// Reading time texts: every typed form ("1052", "10.52", "1:05.32", "12.3h") is brought to the
// fixed form HH:MM:SS.hh and read from there.

#include <algorithm>

#include "core/domain/mark_text.h"
#include "core/domain/marks.h"

namespace sk {

using marktext::isDigit;

std::string StripIt(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (isDigit(c) || c == ':' || c == '.') kept += c;
    return kept;
}

NormalizedTime NormalizeTimeText(std::string_view text) {
    NormalizedTime result;
    if (!text.empty() && (text.back() == 'H' || text.back() == 'h')) {
        text.remove_suffix(1);
        result.hand = true;
    }
    std::string s = StripIt(text);

    // Hundredths: exactly two digits after the period; further digits are dropped, not rounded.
    if (const auto period = s.find('.'); period != std::string::npos) {
        const std::size_t decimals = s.size() - period - 1;
        if (decimals == 0) s += "00";
        else if (decimals == 1) s += "0";
        else if (decimals > 2) s.resize(period + 3);
        s.erase(period, 1);
    }
    // "1:" is one minute. Then the last and the first colon go; without a period the last two
    // digits are always the hundredths.
    if (!s.empty() && s.back() == ':') s += "0000";
    if (const auto last = s.rfind(':'); last != std::string::npos) s.erase(last, 1);
    if (const auto first = s.find(':'); first != std::string::npos) s.erase(first, 1);

    // Only digits are read (a third colon or a second period carries no meaning).
    std::string digits;
    for (char c : s)
        if (isDigit(c)) digits += c;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 8) digits.erase(0, digits.size() - 8);
    digits.insert(0, 8 - digits.size(), '0');

    result.text = digits.substr(0, 2) + ':' + digits.substr(2, 2) + ':' + digits.substr(4, 2) + '.' + digits.substr(6, 2);
    return result;
}

Mark roundUpToTenth(Mark hundredths) {
    const Mark rest = hundredths % 10;
    return rest > 0 ? hundredths + (10 - rest) : hundredths;
}

Mark TimeTextToHundredths(std::string_view text) {
    const NormalizedTime time = NormalizeTimeText(text);
    const auto field = [&](std::size_t at) { return static_cast<Mark>(marktext::digitValue(time.text.substr(at, 2))); };
    const Mark value = field(0) * 360000 + field(3) * 6000 + field(6) * 100 + field(9);
    return time.hand ? roundUpToTenth(value) : value;
}

}  // namespace sk
