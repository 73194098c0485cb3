#pragma once
// Reads the program's sources for the texts a person sees: every call
// GetLocalString(<id literal>, "<English literal>") is one entry of the English table.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sk::test {

struct CallSite {
    int id = 0;
    std::string text;   // the English text as the program holds it (escapes resolved)
    std::string where;  // "file:line"
};

struct SourceScan {
    std::vector<CallSite> sites;
    std::vector<std::string> notLiteral;  // "file:line" of calls whose arguments are not two literals
};

// Scans one source text; comments and the insides of other literals are skipped.
void scanSource(std::string_view source, const std::string& file, SourceScan& scan);

// Scans every .h and .cpp file below `root`, except the declaration and definition of the lookup.
SourceScan scanSources(const std::filesystem::path& root);

}  // namespace sk::test
