#pragma once
// The choices report forms share: "(All)" first, then the codes of a type, the teams or the sexes.

#include <QString>

class QComboBox;
class QWidget;

namespace sk::gui {

// "(All)": no choice made.
QString anyCaption();

QComboBox* codeChoice(QWidget* parent, int type);  // the codes of one type (CODE.Type)
QComboBox* teamChoice(QWidget* parent);            // value: TEAM.Team
QComboBox* sexChoice(QWidget* parent);             // value: "F" or "M"

}  // namespace sk::gui
