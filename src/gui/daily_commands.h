#pragma once
// What makes the daily work quick: a toolbar of the commands a coach uses every day (open, the
// athletes, teams and meets, top marks) and the program-wide keys: Ctrl+O
// opens a database, F1 shows the user guide, Ctrl+F finds (in the list that is active, else in the
// athletes). Lists and record windows add their own keys (Ctrl+N, Ctrl+S, Ctrl+W, Escape).

namespace sk::gui {

class MainWindow;

// Called once the menus exist: the toolbar holds the menus' own commands, so it is enabled,
// refused and translated with them.
void addDailyCommands(MainWindow& window);

}  // namespace sk::gui
