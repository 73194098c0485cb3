#pragma once
// A report form's choice of one code of a type (group, subgroup, school year, ...) from the
// session's code list, after an entry that chooses every code.

#include <QComboBox>
#include <QString>

namespace sk::gui {

QComboBox* codeChoice(QWidget* parent, int type, const QString& everyCode);

}  // namespace sk::gui
