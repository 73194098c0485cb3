#pragma once
// The Tab key moves through a window's fields in the order its layouts show them (down each form,
// the left column before the right, tab pages in turn), whatever order they were created in.

class QWidget;

namespace sk::gui {

void orderTabsAsLaidOut(QWidget* root);

// The first field a person types into, in the order the layouts show them (not a tab bar, not a
// button); nothing when the window has none.
QWidget* firstField(QWidget* root);

}  // namespace sk::gui
