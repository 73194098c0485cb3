#include "gui/events/dash_distance.h"

namespace sk::gui {

long currentDashDistance() { return 400; }

}  // namespace sk::gui
