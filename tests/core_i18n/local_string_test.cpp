#include <gtest/gtest.h>

#include <cstdlib>

#include "core/app/error_report.h"
#include "core/i18n/local_string.h"
#include "core/i18n/string_table.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// Points the shipped data at a folder of the test's own.
class OwnStringTables : public ::testing::Test {
protected:
    test::TempHome home;
    std::filesystem::path spanish = home / "data" / "strings" / "es";

    void SetUp() override {
        std::filesystem::create_directories(spanish);
        setenv("STRIDEKEEPER_DATA", (home / "data").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("STRIDEKEEPER_DATA");
        SetLanguage(kEnglishLocale);
    }
};

TEST_F(OwnStringTables, EveryFileOfTheLanguageIsReadAndMissingTextsFallBackToEnglish) {
    test::writeFile(spanish / "athletes.tsv",
                    "10\tUno\n# a comment\n\n20\tDos\\tcon tabulador\\r\\nlínea \\\\ fin\r\n30\tprimero\n");
    test::writeFile(spanish / "meets.tsv", "30\tsegundo\n40\tCuatro\nforty-one\tx\n\t42\n43 Cuarenta\n44\t\n");
    test::writeFile(spanish / "notes.txt", "50\tno es una tabla\n");

    SetLanguage(1034);
    EXPECT_EQ(CurrentLanguage(), 1034);
    const std::pair<int, std::string> expected[] = {
        {10, "Uno"},  {20, "Dos\tcon tabulador\r\nlínea \\ fin"}, {30, "primero"}, {40, "Cuatro"},
        {44, ""},     {50, "English 50"},                        {99, "English 99"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(GetLocalString(id, "English " + std::to_string(id)), text) << id;

    EXPECT_EQ(readStringFile(spanish / "meets.tsv").badLines, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(unescapeTableText(escapeTableText("a\\b\tc\r\nd\\n")), "a\\b\tc\r\nd\\n");
    EXPECT_EQ(escapeTableText("a\\b\tc\r\n"), "a\\\\b\\tc\\r\\n");
}

TEST_F(OwnStringTables, AnUnsupportedLanguageLeavesEnglish) {
    test::writeFile(spanish / "a.tsv", "10\tUno\n");
    SetLanguage(1034);
    ASSERT_EQ(GetLocalString(10, "One"), "Uno");
    SetLanguage(2057);
    EXPECT_EQ(CurrentLanguage(), kEnglishLocale);
    EXPECT_EQ(GetLocalString(10, "One"), "One");
}

TEST(Languages, DescriptionsInTheirOrder) {
    const std::pair<int, std::string> names[] = {
        {1033, "English (United States)"}, {1034, "Spanish (Traditional Sort)"}, {1031, "German (Germany)"},
        {3084, "French (Canada)"},         {2057, "Invalid Language Index"},     {0, "Invalid Language Index"},
    };
    for (const auto& [id, name] : names) EXPECT_EQ(LanguageName(id), name) << id;
    std::vector<int> order;
    for (const auto& language : kLanguages) order.push_back(language.localeId);
    EXPECT_EQ(order, (std::vector<int>{1033, 1034, 1031, 3084}));
}

TEST(Languages, TheErrorReportSpeaksTheChosenLanguage) {
    test::TempHome home;
    test::ScriptedUi ui;
    ui.answerAll(Answer::Abort);
    ErrorSource = "basUtil.CopyFile";
    const std::tuple<int, std::string, std::string> languages[] = {
        {1031, "Der Datenträger ist voll. Fortfahren?\r\n\r\nFehlerbeschreibung: ", "Programmfehler"},
        {1034, "El disco está lleno. ¿Desea continuar?\r\n\r\nDescripción del error: ", "Error del programa"},
        {3084, "Le disque est plein. Continuer ?\r\n\r\nDescription de l'erreur : ", "Erreur du programme"},
        {1033, "Disk is full. Continue?\r\n\r\nError Description: ", "Program Error"},
    };
    for (const auto& [language, start, title] : languages) {
        SetLanguage(language);
        ui.clear();
        HandleError({61, "no space"}, true);
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].text.substr(0, start.size()), start);
        EXPECT_EQ(ui.shown()[0].title, title);
    }
}

}  // namespace
}  // namespace sk
