#pragma once
// The record windows the main menu opens over the open database. Each returns the window it
// showed.

class QWidget;

namespace sk::gui {

QWidget* openAgeGroups();
QWidget* openDivisions();
QWidget* openCustomFields();

}  // namespace sk::gui
