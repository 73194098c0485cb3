#include "core/schema/fitted_text.h"

#include <map>

#include "core/schema/team_tables.h"
#include "core/util/trim.h"
#include "core/util/utf8.h"

namespace sk::schema {

std::string fittedText(std::string_view table, std::string_view field, std::string_view text) {
    // Imports fit thousands of values to a few dozen fields: the sizes are looked up once.
    static std::map<std::string, int, std::less<>> sizes;
    std::string key = std::string(table) + '.' + std::string(field);
    auto found = sizes.find(key);
    if (found == sizes.end()) found = sizes.emplace(std::move(key), storedTextSize(table, field)).first;
    text = trimmed(text);
    return std::string(found->second > 0 ? utf8Prefix(text, static_cast<std::size_t>(found->second)) : text);
}

}  // namespace sk::schema
