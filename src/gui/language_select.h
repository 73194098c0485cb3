#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace sk::gui {

// The choice of the interface language: the languages offered by their native names, the check
// box "Show this dialog when the program starts" and OK. Double-clicking a language acts as OK.
class LanguageSelect : public QDialog {
    Q_OBJECT
public:
    LanguageSelect(int currentLocaleId, bool showAtStart, QWidget* parent = nullptr);

    // The locale id of the language selected, 0 when none is.
    int selectedLocaleId() const;
    bool showAtStart() const;

private:
    QListWidget* languages_;
    QCheckBox* showAtStart_;
    QPushButton* ok_;
};

// The language choice of the program: shows LanguageSelect at start-up when the person asked for
// it, and always from the menu; OK with a language selected makes it the interface language. The
// choice is saved either way. Returns true when the interface language changed.
bool chooseLanguage(QWidget* parent, bool atStartup);

}  // namespace sk::gui
