#include "gui/dialog_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/i18n/local_string.h"
#include "gui/file_dialogs.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

const QDate kNoDate(1900, 1, 1);

}  // namespace

QDateEdit* optionalDateEdit(QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(kNoDate);
    return edit;
}

void showDate(QDateEdit* edit, const std::optional<Date>& date) {
    edit->setDate(date ? QDate(static_cast<int>(date->year()), static_cast<int>(static_cast<unsigned>(date->month())),
                               static_cast<int>(static_cast<unsigned>(date->day())))
                       : kNoDate);
}

std::optional<Date> shownDate(const QDateEdit* edit) {
    const QDate date = edit->date();
    if (date == kNoDate || !date.isValid()) return std::nullopt;
    return Date{std::chrono::year(date.year()), std::chrono::month(static_cast<unsigned>(date.month())),
                std::chrono::day(static_cast<unsigned>(date.day()))};
}

QComboBox* valueChoice(QWidget* parent, const std::vector<std::pair<QString, QString>>& items, const std::string& current) {
    auto* box = new QComboBox(parent);
    for (const auto& [caption, value] : items) box->addItem(caption, value);
    int index = box->findData(qt(current));
    if (index < 0) {
        box->addItem(qt(current), qt(current));
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    return box;
}

std::string chosenValue(const QComboBox* box) { return box->currentData().toString().toStdString(); }

QSpinBox* numberField(QWidget* parent, int lowest, int highest, int value) {
    auto* box = new QSpinBox(parent);
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

QCheckBox* checkField(QWidget* parent, const std::string& caption, bool checked) {
    auto* box = new QCheckBox(qt(caption), parent);
    box->setChecked(checked);
    return box;
}

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(qt(GetLocalString(7810, "OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(qt(GetLocalString(7811, "Cancel")));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLineEdit* addFolderRow(QWidget* parent, QFormLayout* form, QWidget* label, const QString& folder,
                        const std::string& chooserTitle) {
    auto* edit = new QLineEdit(folder, parent);
    edit->setMinimumWidth(360);
    auto* browse = new QPushButton(qt(GetLocalString(7976, "Browse...")), parent);
    QObject::connect(browse, &QPushButton::clicked, edit, [parent, edit, chooserTitle] {
        if (auto chosen = chooseFolder(parent, chooserTitle, toPath(edit->text()))) edit->setText(qtPath(*chosen));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(browse);
    form->addRow(label, row);
    return edit;
}

QLineEdit* addFolderRow(QWidget* parent, QFormLayout* form, const std::string& caption, const QString& folder,
                        const std::string& chooserTitle) {
    auto* label = new QLabel(qt(caption), parent);
    auto* edit = addFolderRow(parent, form, label, folder, chooserTitle);
    label->setBuddy(edit);
    return edit;
}

QLabel* fieldCaption(const std::string& caption, QWidget* field) {
    auto* label = new QLabel(qt(caption), field->parentWidget());
    label->setBuddy(field);
    return label;
}

}  // namespace sk::gui
