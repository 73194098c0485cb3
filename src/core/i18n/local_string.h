#pragma once
// Every text a person sees is looked up by its numeric id in the current language, with the
// English text written at the call site:
//
//   showMessage(GetLocalString(7000, "The error log could not be written:"));
//
// The id and the English text must be literals at the call site: the English table and the
// translation coverage are built by reading the sources. The other languages' tables are the
// files data/strings/<folder>/*.tsv, one "id<TAB>text" line per text.

#include <array>
#include <string>
#include <string_view>

namespace sk {

struct Language {
    int localeId;                  // the Windows locale id the settings store keeps
    std::string_view description;  // "English (United States)"
    std::string_view folder;       // the folder of its string tables below data/strings
    std::string_view bcp47;        // the locale's tag, for its native name ("es-ES")
};

inline constexpr int kEnglishLocale = 1033;

// The languages offered, in the order the language choice lists them.
inline constexpr std::array<Language, 4> kLanguages{{
    {1033, "English (United States)", "en", "en-US"},
    {1034, "Spanish (Traditional Sort)", "es", "es-ES"},
    {1031, "German (Germany)", "de", "de-DE"},
    {3084, "French (Canada)", "fr", "fr-CA"},
}};

// The text of `id` in the current language; `englishDefault` when its table has none.
std::string GetLocalString(int id, std::string_view englishDefault);

// Makes English current, then `localeId` when it is one of the languages offered, and loads its
// string tables. An unsupported id therefore leaves English.
void SetLanguage(int localeId);
int CurrentLanguage();

// The description of a language: "English (United States)", or "Invalid Language Index".
std::string LanguageName(int localeId);

// The English flag: true while the chosen language is described as English. It follows the
// description it was last set from, which a stored choice may give apart from the language.
bool IsEnglish();
void SetEnglishFlag(std::string_view languageDescription);

}  // namespace sk
