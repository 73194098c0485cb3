#pragma once
// The lists several windows offer. Each item carries its stored code as item data (see
// selectCode / selectedCode in record/form.h). The lists of codes and teams are filled again
// whenever codes or teams change (data_watch.h), keeping the chosen item.

class QComboBox;

namespace sk::gui {

// "", "Male" (M), "Female" (F).
void addSexChoices(QComboBox* box);
// "Metric" (M), "English" (E).
void addUnitChoices(QComboBox* box);
// The codes of one code type (group, meet type, ...) from the session's code list, after an
// empty item: "code - description".
void addCodeChoices(QComboBox* box, int codeType);
// The teams of the session's team list, after an empty item: "code - name", with the team code
// (addTeamCodeChoices: filters that narrow by code) or the team key (addTeamChoices) as item data.
void addTeamCodeChoices(QComboBox* box);
void addTeamChoices(QComboBox* box);

}  // namespace sk::gui
