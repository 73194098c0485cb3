#pragma once
// The team browser: every team with its number of athletes. It opens the team window and the
// team's coaches, and a team dropped onto another is merged into it after the merge's question.

#include <cstdint>
#include <optional>

#include "gui/record/record_browser.h"

namespace sk::gui {

class TeamWindow;

class TeamBrowser : public RecordBrowser {
    Q_OBJECT
public:
    explicit TeamBrowser(QWidget* parent = nullptr);

    TeamWindow* openTeam(std::optional<std::int64_t> key);
};

}  // namespace sk::gui
