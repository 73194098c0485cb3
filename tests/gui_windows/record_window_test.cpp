#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/i18n/local_string.h"
#include "gui/record/form.h"
#include "gui/record/record_window.h"
#include "support/qt_app.h"
#include "support/scripted_ui.h"

namespace sk::gui {
namespace {

struct Note {
    std::string title, body;
    bool done = false;
    std::optional<Date> due;
};

// A record window over a plain record; saving refuses an empty title the way an editor would.
class NoteWindow : public RecordWindow {
public:
    explicit NoteWindow(Note& stored) : stored_(stored), record_(stored) {
        auto* form = new QFormLayout;
        form->addRow("Title", title);
        form->addRow("Body", text);
        form->addRow("Done", done);
        form->addRow("Due", due);
        body()->addLayout(form);
        form_.text(title, &Note::title);
        form_.text(text, &Note::body);
        form_.flag(done, &Note::done);
        form_.date(due, &Note::due);
        watchEdits(this);
        showRecord([this] { form_.load(); });
    }
    QLineEdit* title = new QLineEdit;
    QPlainTextEdit* text = new QPlainTextEdit;
    QCheckBox* done = new QCheckBox;
    DateField* due = new DateField;
    int saves = 0;

protected:
    bool saveRecord() override {
        form_.store();
        ++saves;
        if (record_.title.empty()) {
            showMessage("A note needs a title.");
            return false;
        }
        stored_ = record_;
        return true;
    }

private:
    Note& stored_;
    Note record_;
    Form<Note> form_{record_};
};

class RecordWindowTest : public ::testing::Test {
protected:
    RecordWindowTest() {
        test::qtApp();
        window = new NoteWindow(stored);
        window->show();
        closed = std::make_unique<QSignalSpy>(window, &QObject::destroyed);
    }
    ~RecordWindowTest() override {
        if (closed->isEmpty()) delete window;
    }
    bool isClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !closed->isEmpty();
    }

    Note stored{"Spikes", "Order new spikes", false, std::nullopt};
    NoteWindow* window;
    std::unique_ptr<QSignalSpy> closed;
};

TEST_F(RecordWindowTest, LoadsTheRecordAndClosesWithoutQuestionWhenNothingChanged) {
    EXPECT_EQ(window->title->text(), "Spikes");
    EXPECT_EQ(window->text->toPlainText(), "Order new spikes");
    EXPECT_FALSE(window->hasChanges());
    test::ScriptedUi ui;  // any question would fail the test
    QTest::keyClick(window->title, Qt::Key_Escape);
    EXPECT_TRUE(isClosed());
}

TEST_F(RecordWindowTest, EnterSavesTheTypedFieldsButNotInAMultiLineField) {
    QTest::keyClicks(window->title, " and socks");
    EXPECT_TRUE(window->hasChanges());
    window->text->moveCursor(QTextCursor::End);
    QTest::keyClick(window->text, Qt::Key_Return);  // a new line in the body, no save
    EXPECT_EQ(window->saves, 0);
    window->due->edit()->setFocus();
    QTest::keyClicks(window->due->edit(), "5/18/24");
    QTest::keyClick(window->due->edit(), Qt::Key_Return);
    EXPECT_EQ(window->saves, 1);
    EXPECT_EQ(stored.title, "Spikes and socks");
    EXPECT_EQ(stored.body, "Order new spikes\n");
    EXPECT_EQ(stored.due, (Date{std::chrono::year{2024}, std::chrono::May, std::chrono::day{18}}));
    EXPECT_FALSE(window->hasChanges());
}

TEST_F(RecordWindowTest, ClosingWithChangesAsksAndFollowsTheAnswer) {
    window->done->click();
    {
        test::ScriptedUi ui;
        ui.answer("Do you want to save the changes to this record?", Answer::Cancel);
        QTest::keyClick(window->title, Qt::Key_Escape);
        EXPECT_FALSE(isClosed());  // back to editing
    }
    window->title->clear();
    {
        test::ScriptedUi ui;  // Yes, but the record is refused: the window stays with its fields
        ui.answer("Do you want to save the changes to this record?", Answer::Yes);
        EXPECT_FALSE(window->close());
        EXPECT_EQ(ui.messages().back(), "A note needs a title.");
        EXPECT_FALSE(isClosed());
        EXPECT_TRUE(window->done->isChecked());
    }
    {
        test::ScriptedUi ui;
        ui.answer("Do you want to save the changes to this record?", Answer::No);
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(isClosed());
    }
    EXPECT_EQ(stored.title, "Spikes");  // nothing was written
    EXPECT_FALSE(stored.done);
}

TEST(DateFieldTest, TakesTypedDatesAndRefusesUnreadableText) {
    test::qtApp();
    DateField field;
    QSignalSpy edited(&field, &DateField::dateEdited);
    const Date may18{std::chrono::year{2024}, std::chrono::May, std::chrono::day{18}};
    for (const char* typed : {"05/18/2024", "5/18/24", "5-18-2024", "2024-05-18"}) {
        field.setDate(std::nullopt);
        field.edit()->setText(typed);
        EXPECT_EQ(field.date(), may18) << typed;
        EXPECT_EQ(field.edit()->text(), "05/18/2024");
    }
    EXPECT_EQ(edited.count(), 4);

    test::ScriptedUi ui;
    for (const char* typed : {"2/30/2024", "18/05/2024", "tomorrow"}) {
        field.edit()->setText(typed);
        EXPECT_EQ(field.date(), may18) << typed;  // refused: the last date stays
    }
    EXPECT_EQ(ui.messages(), std::vector<std::string>(3, "Please enter a valid date (month/day/year)."));

    field.setTypedRule([](Date) -> std::optional<Date> { return std::nullopt; });
    field.edit()->setText("1/1/1920");
    EXPECT_EQ(field.date(), may18);
    field.pick(Date{std::chrono::year{1920}, std::chrono::January, std::chrono::day{1}});  // the calendar is not refused
    EXPECT_EQ(field.edit()->text(), "01/01/1920");
    field.edit()->clear();
    EXPECT_EQ(field.date(), std::nullopt);
}

// Dates are typed and shown in the interface language's order; the refusal names that order.
TEST(DateFieldTest, FollowsTheInterfaceLanguagesDateOrder) {
    test::qtApp();
    struct Case {
        int language;
        const char* typed;
        const char* shown;       // empty: refused
        const char* placeholder;
        const char* refusal;
    };
    const Case cases[] = {
        {1031, "24.12.2010", "24.12.2010", "TT.MM.JJJJ", "Bitte geben Sie ein gültiges Datum ein (Tag.Monat.Jahr)."},
        {1034, "24/12/10", "24/12/2010", "dd/mm/aaaa", "Introduzca una fecha válida (día/mes/año)."},
        {3084, "2010-12-24", "24/12/2010", "jj/mm/aaaa", "Veuillez saisir une date valide (jour/mois/année)."},
        {1033, "24.12.2010", "", "mm/dd/yyyy", "Please enter a valid date (month/day/year)."},
    };
    for (const auto& c : cases) {
        SetLanguage(c.language);
        test::ScriptedUi ui;
        DateField field;
        EXPECT_EQ(field.edit()->placeholderText(), QString::fromUtf8(c.placeholder));
        field.edit()->setText(c.typed);
        const auto taken = field.date();
        if (*c.shown) {
            EXPECT_EQ(taken, (Date{std::chrono::year{2010}, std::chrono::December, std::chrono::day{24}})) << c.language;
            EXPECT_EQ(field.edit()->text(), QString::fromUtf8(c.shown));
            EXPECT_TRUE(ui.messages().empty());
        } else {
            EXPECT_EQ(taken, std::nullopt) << c.language;
            EXPECT_EQ(ui.messages(), std::vector<std::string>{c.refusal});
        }
        field.edit()->setText("31/31/2010");
        EXPECT_EQ(field.date(), taken);
        EXPECT_EQ(ui.messages().back(), c.refusal);
    }
    SetLanguage(kEnglishLocale);
}

// A birth date's calendar opens about fifteen years back while the field is empty.
TEST(DateFieldTest, AnEmptyBirthDateOpensItsCalendarYearsBack) {
    test::qtApp();
    DateField field;
    field.setPickerYearsBack(15);
    field.findChild<QToolButton*>()->click();
    auto* calendar = qobject_cast<QCalendarWidget*>(field.picker());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate().year(), QDate::currentDate().year() - 15);
    calendar->close();
}

}  // namespace
}  // namespace sk::gui
