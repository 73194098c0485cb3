#include "gui/option_values.h"

#include "core/app/options.h"

namespace sk::gui {

long dashDistance() { return options().dashDistance; }

std::array<std::string, 8> customFieldCaptions() { return options().cusPrompt; }

std::string defaultAgeGrouping() { return options().ageGrouping; }

}  // namespace sk::gui
