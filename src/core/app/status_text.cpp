#include "core/app/status_text.h"

#include "core/app/ui.h"

namespace sk {

StatusDuring::StatusDuring(std::string_view text, bool show) : show_(show) { change(text); }

StatusDuring::~StatusDuring() {
    if (show_) ui().status("");
}

void StatusDuring::change(std::string_view text) {
    if (show_) ui().status(text);
}

}  // namespace sk
