#pragma once
// The record windows the main menu opens over the open database. Each returns the window it
// showed, or nullptr when it was refused.

class QWidget;

namespace sk::gui {

QWidget* openAthletes();  // refused while there is no team to put athletes on
QWidget* openTeams();
QWidget* openMeets();
QWidget* openCodes();
QWidget* openFavorites();
QWidget* openAgeGroups();
QWidget* openDivisions();
QWidget* openCustomFields();
QWidget* openRecords();
QWidget* openStandards();

}  // namespace sk::gui
