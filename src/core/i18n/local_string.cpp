#include "core/i18n/local_string.h"

#include <algorithm>

#include "core/app/paths.h"
#include "core/i18n/string_table.h"

namespace sk {
namespace {

struct LanguageState {
    int localeId = kEnglishLocale;
    StringTable table;  // empty for English: the call sites carry the English texts
    bool english = true;
};

LanguageState& current() {
    static LanguageState language;
    return language;
}

const Language* findLanguage(int localeId) {
    const auto* found = std::find_if(kLanguages.begin(), kLanguages.end(),
                                     [localeId](const Language& l) { return l.localeId == localeId; });
    return found == kLanguages.end() ? nullptr : found;
}

}  // namespace

std::string GetLocalString(int id, std::string_view englishDefault) {
    const auto& table = current().table;
    const auto found = table.find(id);
    return found == table.end() ? std::string(englishDefault) : found->second;
}

void SetLanguage(int localeId) {
    auto& language = current();
    language.localeId = kEnglishLocale;
    language.table.clear();
    const Language* chosen = findLanguage(localeId);
    if (!chosen || chosen->localeId == kEnglishLocale) return;
    language.localeId = chosen->localeId;
    language.table = loadStringTable(paths::sharedData() / "strings" / chosen->folder);
}

int CurrentLanguage() { return current().localeId; }

std::string LanguageName(int localeId) {
    const Language* language = findLanguage(localeId);
    return language ? std::string(language->description) : "Invalid Language Index";
}

bool IsEnglish() { return current().english; }

void SetEnglishFlag(std::string_view languageDescription) {
    current().english = languageDescription.find("English") != std::string_view::npos;
}

}  // namespace sk
