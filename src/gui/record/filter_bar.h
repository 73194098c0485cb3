#pragma once
// The filter bar above a browser's list, and the favourite filter's choice in its lists.

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

class QComboBox;
class QWidget;

namespace sk::gui {

// Each caption with its field, side by side; an empty caption shows the field alone.
QWidget* filterBar(std::initializer_list<std::pair<QString, QWidget*>> fields);

// Selects the item the favourite's code picks; an empty code leaves the list as it was.
void applyFavorite(QComboBox* box, const std::string& code);

// The stored code of the selected item ("" for the empty item: no narrowing).
std::string filterCode(const QComboBox* box);

}  // namespace sk::gui
