#include "core/app/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <memory>

#include "core/app/paths.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk {

bool Settings::NoCase::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    std::string line, section;
    while (std::getline(in, line)) {
        const auto content = trimmed(line);
        if (content.empty() || content.front() == ';' || content.front() == '#') continue;
        if (content.front() == '[' && content.back() == ']') {
            section = std::string(trimmed(content.substr(1, content.size() - 2)));
            continue;
        }
        const auto equals = content.find('=');
        if (equals == std::string_view::npos) continue;
        sections_[section][std::string(trimmed(content.substr(0, equals)))] = std::string(trimmed(content.substr(equals + 1)));
    }
}

std::optional<std::string> Settings::text(std::string_view section, std::string_view key) const {
    auto s = sections_.find(std::string(section));
    if (s == sections_.end()) return std::nullopt;
    auto k = s->second.find(std::string(key));
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

std::string Settings::text(std::string_view section, std::string_view key, std::string_view fallback) const {
    return text(section, key).value_or(std::string(fallback));
}

long long Settings::integer(std::string_view section, std::string_view key, long long fallback) const {
    const auto value = text(section, key);
    if (!value) return fallback;
    long long result = 0;
    auto [ptr, ec] = std::from_chars(value->data(), value->data() + value->size(), result);
    return ec == std::errc{} && ptr == value->data() + value->size() ? result : fallback;
}

bool Settings::boolean(std::string_view section, std::string_view key, bool fallback) const {
    auto value = text(section, key);
    if (!value) return fallback;
    const std::string lower = lowerCased(*value);
    if (lower == "true" || lower == "1" || lower == "yes") return true;
    if (lower == "false" || lower == "0" || lower == "no") return false;
    return fallback;
}

bool Settings::set(std::string_view section, std::string_view key, std::string_view value) {
    sections_[std::string(section)][std::string(key)] = std::string(value);
    return save();
}

bool Settings::set(std::string_view section, std::string_view key, long long value) {
    return set(section, key, std::to_string(value));
}

bool Settings::setBoolean(std::string_view section, std::string_view key, bool value) {
    return set(section, key, value ? "true" : "false");
}

bool Settings::save() const {
    if (!paths::ensureFolder(file_.parent_path())) return false;
    // Write a new file beside the old one and swap, so a failure never leaves half a file.
    const auto temporary = std::filesystem::path(file_.string() + ".new");
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [section, keys] : sections_) {
            out << '[' << section << "]\n";
            for (const auto& [key, value] : keys) out << key << '=' << value << '\n';
            out << '\n';
        }
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    return !ec;
}

Settings& userSettings() {
    static std::unique_ptr<Settings> settings;
    static std::filesystem::path loadedFrom;
    const auto file = paths::settingsFile();
    // Reload when the environment points elsewhere (tests give each case its own folder).
    if (!settings || loadedFrom != file) {
        settings = std::make_unique<Settings>(file);
        loadedFrom = file;
    }
    return *settings;
}

}  // namespace sk
