/*
 * Checks splitCsvLine against a table of lines and the fields each should give.
 */
#include <gtest/gtest.h>

#include "core/util/csv.h"

namespace sk {
namespace {

TEST(CsvLine, SplitsPlainAndQuotedFields) {
    // Spaces around fields and a trailing CR/LF are dropped, and doubled quotes inside quotes
    // become one. An unclosed quote runs to the end of the line, and an empty line gives one empty
    // field.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"USA,United States", {"USA", "United States"}},
        {"VI,\"Virgin Islands, U.S.\"\r\n", {"VI", "Virgin Islands, U.S."}},
        {" HS , High School , 3", {"HS", "High School", "3"}},
        {"\"Say \"\"Hi\"\"\",x", {"Say \"Hi\"", "x"}},
        {"A,,C", {"A", "", "C"}},
        {"\"open quote, no end", {"open quote, no end"}},
        {"", {""}},
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(splitCsvLine(line), fields) << line;
}

}  // namespace
}  // namespace sk
