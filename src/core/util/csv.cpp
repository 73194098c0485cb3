#include "core/util/csv.h"

#include "core/util/trim.h"

namespace sk {
std::vector<std::string> splitCsvLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (true) {
        // Skip leading blanks, then read either a quoted or a plain field.
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        std::string field;
        if (pos < line.size() && line[pos] == '"') {
            ++pos;
            while (pos < line.size()) {
                if (line[pos] == '"') {
                    if (pos + 1 < line.size() && line[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += line[pos++];
            }
            // Anything between the closing quote and the next comma is dropped.
            const auto comma = line.find(',', pos);
            pos = comma == std::string_view::npos ? line.size() : comma;
        } else {
            const auto comma = line.find(',', pos);
            const auto end = comma == std::string_view::npos ? line.size() : comma;
            field = std::string(trimmed(line.substr(pos, end - pos)));
            pos = end;
        }
        fields.push_back(std::move(field));
        if (pos >= line.size()) break;
        ++pos;  // the comma
    }
    return fields;
}

namespace {

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string csvLine(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += csvField(fields[i]);
    }
    return out + "\r\n";
}

}  // namespace sk
