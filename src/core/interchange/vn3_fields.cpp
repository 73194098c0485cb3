#include "core/interchange/vn3_fields.h"

#include <cstdio>

#include "core/util/windows1252.h"

namespace sk::vn3 {

void joinTextPart(std::string& value, std::string_view rawPart, int fromChar) {
    if (fromChar <= 1) {
        value = trimmed(rawPart);
        return;
    }
    const auto end = rawPart.find_last_not_of(' ');
    if (end == std::string_view::npos) return;
    const auto wanted = static_cast<std::size_t>(fromChar - 1);
    if (const auto length = utf8Length(value); length < wanted) value.append(wanted - length, ' ');
    value += rawPart.substr(0, end + 1);
}

std::string displayText(const std::string& value) { return value; }

std::string displayText(int value) { return std::to_string(value); }

std::string displayText(bool value) { return value ? "Y" : "N"; }

std::string displayText(const std::optional<Date>& value) { return value ? toIsoText(*value) : std::string(); }

std::string displayText(const std::optional<std::chrono::minutes>& value) {
    if (!value) return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(value->count() / 60),
                  static_cast<int>(value->count() % 60));
    return buffer;
}

std::string displayText(const std::optional<BracketText>& value) { return value ? bracketText(value) : std::string(); }

}  // namespace sk::vn3
