#pragma once
// The per-user settings store: an INI file of sections and keys. Values are kept as text; the
// typed getters read them back. Every change is written to disk at once.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

class Settings {
public:
    // Reads the file when it exists; a missing file is an empty store.
    explicit Settings(std::filesystem::path file);

    std::optional<std::string> text(std::string_view section, std::string_view key) const;
    std::string text(std::string_view section, std::string_view key, std::string_view fallback) const;
    long long integer(std::string_view section, std::string_view key, long long fallback) const;
    bool boolean(std::string_view section, std::string_view key, bool fallback) const;

    // Store a value and save the file. Returns false when the file cannot be written.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    bool set(std::string_view section, std::string_view key, long long value);
    bool setBoolean(std::string_view section, std::string_view key, bool value);

    const std::filesystem::path& file() const { return file_; }

private:
    bool save() const;

    std::filesystem::path file_;
    // Section and key names compare without regard to case, as in the INI files of other programs.
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, std::map<std::string, std::string, NoCase>, NoCase> sections_;
};

// The settings of the person running the program (paths::settingsFile()).
Settings& userSettings();

}  // namespace sk
