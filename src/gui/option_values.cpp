#include "gui/option_values.h"

#include "core/app/options.h"

namespace sk::gui {

long dashDistance() { return options().dashDistance; }

std::array<std::string, 8> customFieldCaptions() { return options().cusPrompt; }

AthleteDefaults athleteDefaults() {
    const Options& o = options();
    return {o.state, o.citizen, o.defCity, o.defZip};
}

TeamDefaults teamDefaults() {
    const Options& o = options();
    return {o.state, o.citizen, o.ageGrouping};
}

}  // namespace sk::gui
