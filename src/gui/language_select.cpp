#include "gui/language_select.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/i18n/language_choice.h"
#include "core/i18n/local_string.h"

namespace sk::gui {

LanguageSelect::LanguageSelect(int currentLocaleId, bool showAtStart, QWidget* parent)
    : QDialog(parent), languages_(new QListWidget(this)), showAtStart_(new QCheckBox(this)), ok_(new QPushButton(this)) {
    setWindowTitle(QString::fromUtf8(GetLocalString(7001, "Language")));
    languages_->setObjectName("languages");
    for (const auto& language : kLanguages) {
        auto* item = new QListWidgetItem(QLocale(QString::fromUtf8(language.bcp47)).nativeLanguageName(), languages_);
        item->setData(Qt::UserRole, language.localeId);
        if (language.localeId == currentLocaleId) languages_->setCurrentItem(item);
    }
    showAtStart_->setObjectName("showAtStart");
    showAtStart_->setText(QString::fromUtf8(GetLocalString(3397, "Show this dialog when the program starts")));
    showAtStart_->setChecked(showAtStart);
    ok_->setObjectName("ok");
    ok_->setText(QString::fromUtf8(GetLocalString(223, "OK")));
    ok_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(languages_);
    layout->addWidget(showAtStart_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(languages_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int LanguageSelect::selectedLocaleId() const {
    const auto selected = languages_->selectedItems();
    return selected.isEmpty() ? 0 : selected.front()->data(Qt::UserRole).toInt();
}

bool LanguageSelect::showAtStart() const { return showAtStart_->isChecked(); }

bool chooseLanguage(QWidget* parent, bool atStartup) {
    auto choice = LanguageChoice::load();
    const int before = choice.localeId();
    if (choice.shouldAsk(atStartup)) {
        LanguageSelect dialog(choice.localeId(), choice.showDialog(), parent);
        if (dialog.exec() == QDialog::Accepted && dialog.selectedLocaleId() != 0)
            choice.accept(dialog.selectedLocaleId(), dialog.showAtStart());
    }
    choice.save();
    return choice.localeId() != before;
}

}  // namespace sk::gui
