#pragma once
// The country list and the active state list of the system database, for the choices of the
// preference screens and the record windows.

#include <string>
#include <vector>

namespace sk {

struct CodeAndName {
    std::string code;
    std::string name;
};

// Both by name, as a person looks for them; empty when the system database is not available.
std::vector<CodeAndName> countryList();
std::vector<CodeAndName> stateList();

}  // namespace sk
