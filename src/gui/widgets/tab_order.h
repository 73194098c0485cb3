#pragma once
// The Tab key moves through a window's fields in the order its layouts show them (down each form,
// the left column before the right, tab pages in turn), whatever order they were created in.

class QWidget;

namespace sk::gui {

void orderTabsAsLaidOut(QWidget* root);

}  // namespace sk::gui
