#pragma once
// The choice of the interface language, kept in the per-user settings, section "MultiLang":
// "LangId" (the locale id), "LangName" (its description) and "ShowDialog" (ask at every start).
//
//   auto choice = LanguageChoice::load();           // applies the stored language
//   if (choice.shouldAsk(atStartup)) { ... the dialog ...; on OK: choice.accept(id, showAgain); }
//   choice.save();

namespace sk {

class LanguageChoice {
public:
    // Reads the stored choice and makes it current: the language through SetLanguage (English
    // when the stored one is not offered) and the English flag from the stored description.
    static LanguageChoice load();

    int localeId() const { return localeId_; }
    bool showDialog() const { return showDialog_; }

    // The dialog is shown at start-up when the person asked for it, and always from the menu.
    bool shouldAsk(bool atStartup) const { return showDialog_ || !atStartup; }

    // The person chose `localeId` with OK: it becomes current, with the English flag from its
    // description, and `showDialog` is what the check box said.
    void accept(int localeId, bool showDialog);

    // Writes the current language, its description and the check box back to the settings.
    // Returns false when the settings file cannot be written.
    bool save() const;

private:
    int localeId_ = 0;
    bool showDialog_ = true;
};

// Makes `localeId` the interface language with the English flag from its description (the
// command line's --lang).
void useLanguage(int localeId);

}  // namespace sk
