#include "core/i18n/string_table.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>

namespace sk {
namespace {

constexpr std::pair<char, char> kEscapes[] = {{'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}, {'\\', '\\'}};

std::optional<StringEntry> parseLine(std::string_view line) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return std::nullopt;
    int id = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + tab, id);
    if (ec != std::errc{} || end != line.data() + tab || id <= 0) return std::nullopt;
    return StringEntry{id, unescapeTableText(line.substr(tab + 1))};
}

}  // namespace

std::string escapeTableText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes), [c](auto e) { return e.first == c; });
        if (escape == std::end(kEscapes)) {
            escaped.push_back(c);
        } else {
            escaped.push_back('\\');
            escaped.push_back(escape->second);
        }
    }
    return escaped;
}

std::string unescapeTableText(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto* escape = i + 1 < text.size() && text[i] == '\\'
                                 ? std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                                [next = text[i + 1]](auto e) { return e.second == next; })
                                 : std::end(kEscapes);
        if (escape == std::end(kEscapes)) {
            plain.push_back(text[i]);  // a backslash before anything else stands for itself
        } else {
            plain.push_back(escape->first);
            ++i;
        }
    }
    return plain;
}

StringFile readStringFile(const std::filesystem::path& file) {
    StringFile result;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (auto entry = parseLine(line)) result.entries.push_back(std::move(*entry));
        else result.badLines.push_back(number);
    }
    return result;
}

std::vector<std::filesystem::path> stringFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec))
        if (item.path().extension() == ".tsv" && item.is_regular_file(ec)) files.push_back(item.path());
    std::sort(files.begin(), files.end());
    return files;
}

StringTable loadStringTable(const std::filesystem::path& folder) {
    StringTable table;
    for (const auto& file : stringFiles(folder))
        for (auto& entry : readStringFile(file).entries) table.try_emplace(entry.id, std::move(entry.text));
    return table;
}

}  // namespace sk
