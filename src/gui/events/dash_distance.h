#pragma once
// The longest flat race that is a Dash, as the options set it.

namespace sk::gui {

long currentDashDistance();

}  // namespace sk::gui
