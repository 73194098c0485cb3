#include "gui/widgets/date_field.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "gui/widgets/date_text.h"

namespace sk::gui {

DateField::DateField(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    edit_->setPlaceholderText(datePlaceholder());
    edit_->setMaxLength(10);
    button_->setText(QStringLiteral("\u25be"));
    button_->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::editingFinished, this, &DateField::takeTypedText);
    connect(button_, &QToolButton::clicked, this, &DateField::showCalendar);
}

std::optional<Date> DateField::date() {
    if (edit_->text() != dateText(date_)) takeTypedText();
    return date_;
}

void DateField::setDate(std::optional<Date> date) {
    date_ = date;
    edit_->setText(dateText(date_));
}

void DateField::pick(Date date) {
    setDate(date);
    emit dateEdited();
}

void DateField::takeTypedText() {
    const QString text = edit_->text().trimmed();
    if (text == dateText(date_)) return;
    std::optional<Date> typed;
    if (!text.isEmpty()) {
        typed = readDate(text);
        if (!typed) showMessage(GetLocalString(11512, "Please enter a valid date (month/day/year)."));
        else if (typedRule_) typed = typedRule_(*typed);
        if (!typed) {
            edit_->setText(dateText(date_));
            return;
        }
    }
    setDate(typed);
    emit dateEdited();
}

void DateField::showCalendar() {
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    if (date_)
        calendar->setSelectedDate(QDate(static_cast<int>(date_->year()), static_cast<int>(static_cast<unsigned>(date_->month())),
                                        static_cast<int>(static_cast<unsigned>(date_->day()))));
    else if (pickerYearsBack_ > 0)
        calendar->setSelectedDate(QDate::currentDate().addYears(-pickerYearsBack_));
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& picked) {
        pick(Date{std::chrono::year{picked.year()}, std::chrono::month{static_cast<unsigned>(picked.month())},
                  std::chrono::day{static_cast<unsigned>(picked.day())}});
        calendar->close();
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    picker_ = calendar;
    calendar->show();
}

}  // namespace sk::gui
