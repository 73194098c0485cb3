#pragma once
// The choices report forms share: "(All)" first, then the teams or the sexes (the codes of a type:
// code_choice.h).

#include <QString>

class QComboBox;
class QWidget;

namespace sk::gui {

// "(All)": no choice made.
QString anyCaption();

QComboBox* teamChoice(QWidget* parent);            // value: TEAM.Team
QComboBox* sexChoice(QWidget* parent);             // value: "F" or "M"

}  // namespace sk::gui
