#include "core/domain/wind.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/domain/mark_text.h"
#include "core/i18n/local_string.h"

namespace sk {

namespace {

std::nullopt_t refuseReading() {
    showMessage(GetLocalString(8013, "Invalid entry for wind reading.") + "\r\n" +
                GetLocalString(8014, "Valid wind readings are -9.9 to +9.9"));
    return std::nullopt;
}

}  // namespace

bool takesWindReading(int event, int distance) {
    return distance < 201 && eventFacts(event).takesWind;
}

std::optional<std::string> NormalizeWindReading(std::string_view typed, int event, int distance) {
    if (!takesWindReading(event, distance)) {
        showMessage(GetLocalString(8011, "Wind readings can only be entered for running and hurdle events") + "\r\n" +
                    GetLocalString(8012, "of 200 meters or less and for the long jump and triple jump."));
        return std::nullopt;
    }
    const std::string text = marktext::trimUpper(typed);
    if (text.empty()) return std::string();
    if (text == "-0.0" || text == "-00" || text == "-000" || text == "NWI") return std::string("NWI");

    const bool signTyped = text.front() == '-' || text.front() == '+';
    const char sign = signTyped ? text.front() : '+';
    const std::string number = signTyped ? text.substr(1) : text;

    // The number: digits with at most one period.
    const auto period = number.find('.');
    const std::string whole = number.substr(0, period);
    const std::string decimals = period == std::string::npos ? std::string() : number.substr(period + 1);
    const auto allDigits = [](const std::string& s) { return std::all_of(s.begin(), s.end(), marktext::isDigit); };
    if (whole.empty() && decimals.empty()) return refuseReading();
    if (!allDigits(whole) || !allDigits(decimals)) return refuseReading();

    const std::int64_t wholeValue = marktext::digitValue(whole);
    const bool aboveTen = wholeValue > 10 || (wholeValue == 10 && decimals.find_first_not_of('0') != std::string::npos);
    std::int64_t tenths = 0;
    if (aboveTen) {
        // "15" is 1.5: a reading above 10 typed with one or two characters is in tenths.
        if (number.size() >= 3) return refuseReading();
        tenths = wholeValue;
    } else {
        // One decimal, halves rounded up.
        tenths = wholeValue * 10 + (decimals.empty() ? 0 : decimals[0] - '0');
        if (decimals.size() > 1 && decimals[1] >= '5') ++tenths;
    }
    // A negative zero, however typed, is the sign of no wind information, as "-0.0" is.
    if (sign == '-' && tenths == 0) return std::string("NWI");
    return std::string(1, sign) + std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

}  // namespace sk

namespace sk {

bool isLegalWind(std::string_view stored, bool inCombinedEvent) {
    if (stored == "+0.0") return true;
    double reading = 0;
    try {
        reading = std::stod(std::string(stored));
    } catch (const std::exception&) {
        return false;
    }
    return reading != 0 && reading <= (inCombinedEvent ? 4.0 : 2.0);
}

}  // namespace sk
