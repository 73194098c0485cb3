#include "cli/command_registry.h"

#include <iostream>

namespace sk::cli {

std::vector<std::pair<std::string, Installer>>& registrations() {
    static std::vector<std::pair<std::string, Installer>> list;
    return list;
}

Registration::Registration(std::string name, Installer install) {
    registrations().emplace_back(std::move(name), std::move(install));
}

void printValue(std::string_view key, std::string_view value) { std::cout << key << '=' << value << '\n'; }

}  // namespace sk::cli
