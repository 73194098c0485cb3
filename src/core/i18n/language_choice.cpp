#include "core/i18n/language_choice.h"

#include "core/app/settings.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

constexpr const char* kSection = "MultiLang";

}  // namespace

LanguageChoice LanguageChoice::load() {
    const Settings& settings = userSettings();
    SetLanguage(static_cast<int>(settings.integer(kSection, "LangId", kEnglishLocale)));
    // Before any choice was stored the language is English, and so is the flag.
    SetEnglishFlag(settings.text(kSection, "LangName").value_or(LanguageName(CurrentLanguage())));
    LanguageChoice choice;
    choice.localeId_ = CurrentLanguage();
    choice.showDialog_ = settings.boolean(kSection, "ShowDialog", true);
    return choice;
}

void LanguageChoice::accept(int localeId, bool showDialog) {
    useLanguage(localeId);
    localeId_ = CurrentLanguage();
    showDialog_ = showDialog;
}

bool LanguageChoice::save() const {
    Settings& settings = userSettings();
    return settings.set(kSection, "LangId", static_cast<long long>(localeId_)) &&
           settings.set(kSection, "LangName", LanguageName(localeId_)) &&
           settings.setBoolean(kSection, "ShowDialog", showDialog_);
}

void useLanguage(int localeId) {
    SetLanguage(localeId);
    SetEnglishFlag(LanguageName(CurrentLanguage()));
}

}  // namespace sk
