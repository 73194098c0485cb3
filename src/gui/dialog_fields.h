#pragma once
// Parts the dialogs share: fields for dates that may be blank, coded values, numbers and yes/no
// choices, and the OK and Cancel buttons with their captions in the interface language.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"

namespace sk::gui {

// A date edit that can also show no date (its lowest date, drawn blank).
QDateEdit* optionalDateEdit(QWidget* parent);
void showDate(QDateEdit* edit, const std::optional<Date>& date);
std::optional<Date> shownDate(const QDateEdit* edit);

// A drop-down list of (caption, stored value) pairs with `current` chosen; a stored value the list
// lacks is added so that nothing is lost.
QComboBox* valueChoice(QWidget* parent, const std::vector<std::pair<QString, QString>>& items, const std::string& current);
std::string chosenValue(const QComboBox* box);

QSpinBox* numberField(QWidget* parent, int lowest, int highest, int value);
QCheckBox* checkField(QWidget* parent, const std::string& caption, bool checked);

// A caption for `field`: the caption's "&" key moves to the field.
QLabel* fieldCaption(const std::string& caption, QWidget* field);

// A folder's field (holding `folder`) with a Browse... button beside it, which asks for a folder
// with `chooserTitle` and puts the one chosen in the field; added to `form` as a row under
// `label`. With a caption for label, the caption's "&" key moves to the field.
QLineEdit* addFolderRow(QWidget* parent, QFormLayout* form, QWidget* label, const QString& folder,
                        const std::string& chooserTitle);
QLineEdit* addFolderRow(QWidget* parent, QFormLayout* form, const std::string& caption, const QString& folder,
                        const std::string& chooserTitle);

// OK and Cancel, tied to the dialog's accept and reject.
QDialogButtonBox* okCancelButtons(QDialog* dialog);

}  // namespace sk::gui
