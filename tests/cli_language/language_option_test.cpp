#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// The error report of a failed open, in the language given by --lang (English when it is not one
// of the languages offered).
TEST(LanguageOption, MessagesFollowTheChosenLanguage) {
    test::TempHome home;
    const auto missing = (home / "absent.mdb").string();
    const std::pair<std::string, std::string> cases[] = {
        {"1031", "Fehler bei der Dateiverarbeitung.\r\n\r\nFehlerbeschreibung: "},
        {"3084", "Erreur de traitement du fichier.\r\n\r\nDescription de l'erreur : "},
        {"2057", "File Processing Error.\r\n\r\nError Description: "},
    };
    for (const auto& [language, report] : cases) {
        const auto result = test::runCli({"--lang", language, "db", "open", missing});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(report), std::string::npos) << language << ":\n" << result.err;
    }
    EXPECT_EQ(test::runCli({"--lang", "German", "db", "open", missing}).exitCode, 2);
}

}  // namespace
}  // namespace sk
