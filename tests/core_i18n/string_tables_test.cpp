// The English table is the set of call sites in the sources; the Spanish, German and French tables
// must translate every text in it. Running this program prints each language's coverage and, for
// a language that lacks texts, the missing lines ready to be translated.

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <map>
#include <set>

#include "call_sites.h"
#include "core/i18n/local_string.h"
#include "core/i18n/string_table.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(CallSites, OnlyCallsWithTwoLiteralsAreEntries) {
    const std::string source = R"src(
// GetLocalString(1, "in a comment")
/* GetLocalString(2,
   "in a block comment") */
auto a = GetLocalString(7001, "Plain");
auto b = GetLocalString(
    7002,
    "Two lines " "joined");
auto c = GetLocalString(7003, "Escapes: \"q\"\r\n\t\\ \x41\101 \u00e9 d'\x27");
auto d = "GetLocalString(4, \"inside a literal\")";
auto e = GetLocalString(id, "not a literal id");
auto f = GetLocalString(7004, text);
auto g = GetLocalString(7'005, u8"Prefixed" R"x(raw ")" )x");
char h = '"'; auto i = GetLocalString(7006, "After a quote character");
)src";
    test::SourceScan scan;
    test::scanSource(source, "a.cpp", scan);
    const std::vector<std::tuple<int, std::string, std::string>> expected = {
        {7001, "Plain", "a.cpp:5"},
        {7002, "Two lines joined", "a.cpp:6"},
        {7003, "Escapes: \"q\"\r\n\t\\ AA \xc3\xa9 d''", "a.cpp:9"},
        {7005, "Prefixedraw \")\" ", "a.cpp:13"},
        {7006, "After a quote character", "a.cpp:14"},
    };
    std::vector<std::tuple<int, std::string, std::string>> found;
    for (const auto& site : scan.sites) found.emplace_back(site.id, site.text, site.where);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(scan.notLiteral, (std::vector<std::string>{"a.cpp:11", "a.cpp:12"}));
}

bool endsInSpace(std::string_view text) { return !text.empty() && std::isspace(static_cast<unsigned char>(text.back())); }

// A piece that the program joins to what follows must keep its gap: a translation of "Error: "
// that lost its last blank (an editor trimming lines) would run into the number. An opening
// quotation mark in place of the blank is a translator's choice.
bool endsLikeTheEnglish(std::string_view translation, std::string_view english) {
    if (!endsInSpace(english)) return !endsInSpace(translation);
    if (translation.empty()) return true;
    const unsigned char last = static_cast<unsigned char>(translation.back());
    return !(std::isalnum(last) || std::string_view(".,;:!?)").find(static_cast<char>(last)) != std::string_view::npos);
}

class StringTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scan_ = test::scanSources(test::sourceDir() / "src"); }
    static inline test::SourceScan scan_;

    // The English table: id -> text and where it is first used.
    static std::map<int, test::CallSite> english() {
        std::map<int, test::CallSite> table;
        for (const auto& site : scan_.sites) table.try_emplace(site.id, site);
        return table;
    }
};

TEST_F(StringTables, EveryTextIsALiteralAndEveryIdCarriesOneText) {
    EXPECT_FALSE(scan_.sites.empty());
    for (const auto& where : scan_.notLiteral)
        ADD_FAILURE() << where << ": GetLocalString needs an id literal and an English text literal";
    const auto table = english();
    for (const auto& site : scan_.sites) {
        const auto& first = table.at(site.id);
        EXPECT_EQ(site.text, first.text) << "id " << site.id << " carries two texts: " << first.where << " and "
                                         << site.where;
        EXPECT_LE(site.id, 32767) << site.where;
    }
}

TEST_F(StringTables, EveryLanguageTranslatesEveryText) {
    const auto table = english();
    std::cout << "String coverage: " << table.size() << " texts in the sources\n";
    for (const auto& language : kLanguages) {
        if (language.localeId == kEnglishLocale) continue;
        const auto folder = test::sourceDir() / "data" / "strings" / language.folder;
        std::map<int, std::string> translated;
        for (const auto& file : stringFiles(folder)) {
            const auto name = std::string(language.folder) + "/" + file.filename().string();
            const auto content = readStringFile(file);
            for (const int line : content.badLines) ADD_FAILURE() << name << ":" << line << ": not \"id<TAB>text\"";
            for (const auto& entry : content.entries) {
                const auto english = table.find(entry.id);
                if (english == table.end()) {
                    ADD_FAILURE() << name << ": id " << entry.id << " is used nowhere in the sources";
                    continue;
                }
                if (!translated.emplace(entry.id, entry.text).second)
                    ADD_FAILURE() << name << ": id " << entry.id << " is translated twice";
                EXPECT_TRUE(endsLikeTheEnglish(entry.text, english->second.text))
                    << name << ": id " << entry.id << " must end like the English text \"" << english->second.text << "\"";
            }
        }
        std::string missing;
        for (const auto& [id, site] : table)
            if (!translated.count(id)) missing += "  " + std::to_string(id) + "\t" + escapeTableText(site.text) + "\n";
        const auto covered = table.size() - static_cast<std::size_t>(std::count(missing.begin(), missing.end(), '\n'));
        std::cout << "  " << language.folder << "  " << covered << "/" << table.size() << "  "
                  << (table.empty() ? 100 : 100 * covered / table.size()) << "%\n";
        EXPECT_TRUE(missing.empty()) << language.folder << " lacks these texts:\n" << missing;
    }
}

}  // namespace
}  // namespace sk
