#include <gtest/gtest.h>

#include "core/app/settings.h"
#include "core/i18n/language_choice.h"
#include "core/i18n/local_string.h"
#include "support/temp_home.h"

namespace sk {
namespace {

class LanguageChoiceTest : public ::testing::Test {
protected:
    test::TempHome home;

    void store(long long langId, std::optional<std::string> langName, std::optional<bool> showDialog) {
        userSettings().set("MultiLang", "LangId", langId);
        if (langName) userSettings().set("MultiLang", "LangName", *langName);
        if (showDialog) userSettings().setBoolean("MultiLang", "ShowDialog", *showDialog);
    }
    void TearDown() override { useLanguage(kEnglishLocale); }
};

TEST_F(LanguageChoiceTest, FirstStartIsEnglishAndAsks) {
    SetEnglishFlag("Deutsch");
    const auto choice = LanguageChoice::load();
    EXPECT_EQ(choice.localeId(), 1033);
    EXPECT_TRUE(choice.showDialog());
    EXPECT_TRUE(choice.shouldAsk(true));
    EXPECT_TRUE(IsEnglish());
    ASSERT_TRUE(choice.save());
    Settings saved(userSettings().file());
    EXPECT_EQ(saved.integer("MultiLang", "LangId", 0), 1033);
    EXPECT_EQ(saved.text("MultiLang", "LangName", ""), "English (United States)");
    EXPECT_TRUE(saved.boolean("MultiLang", "ShowDialog", false));
}

TEST_F(LanguageChoiceTest, AnUnsupportedStoredLanguageGivesEnglishAndTheFlagFollowsTheStoredName) {
    for (const auto& [name, english] : {std::pair{"English (United Kingdom)", true}, std::pair{"Welsh", false}}) {
        store(2057, name, false);
        const auto choice = LanguageChoice::load();
        EXPECT_EQ(choice.localeId(), 1033);
        EXPECT_EQ(CurrentLanguage(), 1033);
        EXPECT_EQ(GetLocalString(2931, "Data error."), "Data error.");
        EXPECT_EQ(IsEnglish(), english) << name;
    }
}

TEST_F(LanguageChoiceTest, WithoutTheDialogTheStoredLanguageIsUsed) {
    store(1031, "German (Germany)", false);
    const auto choice = LanguageChoice::load();
    EXPECT_FALSE(choice.shouldAsk(true));
    EXPECT_TRUE(choice.shouldAsk(false));  // from the menu it is always shown
    EXPECT_EQ(GetLocalString(2931, "Data error."), "Datenfehler.");
    EXPECT_FALSE(IsEnglish());
}

TEST_F(LanguageChoiceTest, AcceptedChoiceIsUsedAndSaved) {
    auto choice = LanguageChoice::load();
    choice.accept(3084, false);
    EXPECT_EQ(CurrentLanguage(), 3084);
    EXPECT_FALSE(IsEnglish());
    EXPECT_EQ(GetLocalString(2941, "Program Error"), "Erreur du programme");
    ASSERT_TRUE(choice.save());
    Settings saved(userSettings().file());
    EXPECT_EQ(saved.integer("MultiLang", "LangId", 0), 3084);
    EXPECT_EQ(saved.text("MultiLang", "LangName", ""), "French (Canada)");
    EXPECT_FALSE(saved.boolean("MultiLang", "ShowDialog", true));

    choice.accept(1033, true);
    EXPECT_TRUE(IsEnglish());
    EXPECT_EQ(GetLocalString(2941, "Program Error"), "Program Error");
}

}  // namespace
}  // namespace sk
