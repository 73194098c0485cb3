#include "core/domain/standard_tables.h"

#include <cctype>

#include "core/db/database.h"

namespace sk {

bool isPlainTableName(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::vector<std::string> standardListTables(Database& db) {
    std::vector<std::string> tables;
    if (!db.tableExists("STDNAME")) return tables;
    auto st = db.query("SELECT StdFile FROM STDNAME");
    while (st.step()) {
        std::string name = st.text(0);
        if (isPlainTableName(name) && db.tableExists(name)) tables.push_back(std::move(name));
    }
    return tables;
}

}  // namespace sk
