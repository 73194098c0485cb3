#pragma once
// String table files: every *.tsv file of a language's folder (one per area of the program),
// one text a line as "id<TAB>text", with \n, \r, \t and \\ standing for a line feed, a carriage
// return, a tab and a backslash. Empty lines and lines starting with '#' are skipped.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sk {

struct StringEntry {
    int id = 0;
    std::string text;
    bool operator==(const StringEntry&) const = default;
};

struct StringFile {
    std::vector<StringEntry> entries;
    std::vector<int> badLines;  // numbers (from 1) of lines that are not "id<TAB>text"
};

StringFile readStringFile(const std::filesystem::path& file);

// The *.tsv files of a folder, in the order of their names; none when the folder is missing.
std::vector<std::filesystem::path> stringFiles(const std::filesystem::path& folder);

using StringTable = std::unordered_map<int, std::string>;

// Every entry of every file of the folder. When two files give one id a text, the first file in
// name order wins.
StringTable loadStringTable(const std::filesystem::path& folder);

// The escaped form of a text for a table file, and back.
std::string escapeTableText(std::string_view text);
std::string unescapeTableText(std::string_view text);

}  // namespace sk
