#include "core/schema/reference_files.h"

#include <algorithm>
#include <fstream>

#include "core/app/paths.h"
#include "core/util/csv.h"

namespace sk::schema {

std::filesystem::path referenceFile(std::string_view name) {
    std::error_code ec;
    auto own = paths::programHome() / name;
    if (std::filesystem::is_regular_file(own, ec)) return own;
    return paths::sharedData() / name;
}

std::optional<std::vector<std::vector<std::string>>> readCsvFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::vector<std::string>> lines;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // A byte-order mark left by an editor is not part of the first field.
        if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        first = false;
        auto fields = splitCsvLine(line);
        if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); })) continue;
        lines.push_back(std::move(fields));
    }
    if (in.bad()) return std::nullopt;
    return lines;
}

}  // namespace sk::schema
