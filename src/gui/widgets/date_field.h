#pragma once
// A date the person types (in the interface language's order) or picks from a drop-down calendar; it may be empty.
// A typed text is taken when the field is left or Enter is pressed: an unreadable text is refused
// with a message and the field goes back to its last date.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/db/date.h"

class QLineEdit;
class QToolButton;

namespace sk::gui {

class DateField : public QWidget {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The date shown; a text typed and not yet taken is taken first.
    std::optional<Date> date();
    void setDate(std::optional<Date> date);

    // A rule for typed dates (a date picked from the calendar is taken as it is): gives the date
    // to keep, or nothing to refuse it after showing why.
    void setTypedRule(std::function<std::optional<Date>(Date)> rule) { typedRule_ = std::move(rule); }

    // An empty field's calendar opens this many years before today (a birth date: about fifteen).
    void setPickerYearsBack(int years) { pickerYearsBack_ = years; }
    // The calendar while it is open.
    QWidget* picker() const { return picker_; }

    QLineEdit* edit() const { return edit_; }
    // Picks a date as the calendar does.
    void pick(Date date);

signals:
    // The person changed the date (typed and taken, or picked).
    void dateEdited();

private:
    void takeTypedText();
    void showCalendar();

    QLineEdit* edit_;
    QToolButton* button_;
    std::optional<Date> date_;
    int pickerYearsBack_ = 0;
    QPointer<QWidget> picker_;
    std::function<std::optional<Date>(Date)> typedRule_;
};

}  // namespace sk::gui
