#include "gui/open_windows.h"

#include "gui/setup/age_groups_window.h"
#include "gui/setup/custom_fields_window.h"
#include "gui/setup/divisions_window.h"
#include "gui/window_host.h"

namespace sk::gui {
namespace {

QWidget* shown(QWidget* window) {
    showWindow(window);
    return window;
}

}  // namespace

QWidget* openAgeGroups() { return shown(new AgeGroupsWindow); }
QWidget* openDivisions() { return shown(new DivisionsWindow); }
QWidget* openCustomFields() { return shown(new CustomFieldsWindow); }

}  // namespace sk::gui
