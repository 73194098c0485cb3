#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/app/settings.h"
#include "core/i18n/language_choice.h"
#include "core/i18n/local_string.h"
#include "gui/language_select.h"
#include "gui/main_window.h"
#include "support/qt_app.h"
#include "support/temp_home.h"

namespace sk {
namespace {

class LanguageSelectTest : public ::testing::Test {
protected:
    test::TempHome home;
    QApplication& app = test::qtApp();
    int dialogsSeen = 0;
    QObject pollers;  // owns the polls, so that one still waiting ends with its test

    void TearDown() override { useLanguage(kEnglishLocale); }

    // Acts on the next modal dialog once it is shown (a dialog run by exec() blocks the test).
    void whenDialogShows(std::function<void(QDialog&)> act) {
        auto* poll = new QTimer(&pollers);
        QObject::connect(poll, &QTimer::timeout, [this, poll, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll->deleteLater();
            ++dialogsSeen;
            act(*dialog);
            // A dialog the test failed to close would block it for ever.
            QTimer::singleShot(2000, dialog, [dialog] {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            });
        });
        poll->start(10);
    }

    static QListWidgetItem* item(QDialog& dialog, int localeId) {
        auto* list = dialog.findChild<QListWidget*>("languages");
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == localeId) return list->item(row);
        return nullptr;
    }
};

TEST_F(LanguageSelectTest, AtStartTheDialogOffersTheLanguagesAndItsChoiceChangesTheTexts) {
    whenDialogShows([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("languages");
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 1033);
        EXPECT_EQ(list->item(2)->text(), "Deutsch");
        EXPECT_EQ(list->item(3)->text().left(8), QString::fromUtf8("français"));
        EXPECT_EQ(list->currentItem(), list->item(0));
        auto* showAtStart = dialog.findChild<QCheckBox*>("showAtStart");
        EXPECT_EQ(showAtStart->text(), "Show this dialog when the program starts");
        EXPECT_TRUE(showAtStart->isChecked());
        EXPECT_EQ(dialog.findChild<QPushButton*>("ok")->text(), "OK");

        list->setCurrentItem(item(dialog, 1031));
        showAtStart->setChecked(false);
        QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
    });
    EXPECT_TRUE(gui::chooseLanguage(nullptr, true));
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_EQ(CurrentLanguage(), 1031);
    EXPECT_FALSE(IsEnglish());

    Settings saved(userSettings().file());
    EXPECT_EQ(saved.integer("MultiLang", "LangId", 0), 1031);
    EXPECT_EQ(saved.text("MultiLang", "LangName", ""), "German (Germany)");
    EXPECT_FALSE(saved.boolean("MultiLang", "ShowDialog", true));

    gui::LanguageSelect again(CurrentLanguage(), false);
    EXPECT_EQ(again.findChild<QCheckBox*>("showAtStart")->text(), "Dieses Dialogfeld beim Programmstart anzeigen");
    EXPECT_EQ(again.windowTitle(), "Sprache");
    EXPECT_EQ(again.selectedLocaleId(), 1031);
}

TEST_F(LanguageSelectTest, WithoutShowDialogTheProgramStartsInTheStoredLanguage) {
    userSettings().set("MultiLang", "LangId", 1034LL);
    userSettings().setBoolean("MultiLang", "ShowDialog", false);
    whenDialogShows([](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(gui::chooseLanguage(nullptr, true));
    EXPECT_EQ(dialogsSeen, 0);
    EXPECT_EQ(CurrentLanguage(), 1034);
    EXPECT_EQ(Settings(userSettings().file()).text("MultiLang", "LangName", ""), "Spanish (Traditional Sort)");
}

TEST_F(LanguageSelectTest, FromTheMenuADoubleClickChoosesAndTheMenusFollow) {
    userSettings().setBoolean("MultiLang", "ShowDialog", false);
    gui::MainWindow window;
    window.show();
    auto* setup = window.findChild<QMenu*>("setup")->menuAction();
    EXPECT_EQ(setup->text(), "Set-&up");

    whenDialogShows([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("languages");
        QListWidgetItem* spanish = item(dialog, 1034);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(spanish).center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(spanish).center());
    });
    QAction* languagePreference = window.command("prefLanguage");
    EXPECT_EQ(languagePreference->text(), "&Language Preference");
    languagePreference->trigger();

    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_EQ(CurrentLanguage(), 1034);
    EXPECT_EQ(setup->text(), QString::fromUtf8("&Configuración"));
    EXPECT_EQ(languagePreference->text(), "Preferencia de &idioma");
    EXPECT_FALSE(Settings(userSettings().file()).boolean("MultiLang", "ShowDialog", true));
}

}  // namespace
}  // namespace sk
