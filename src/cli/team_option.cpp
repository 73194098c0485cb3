#include "cli/team_option.h"

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/screens/team_record.h"

namespace sk::cli {

bool readTeamOption(const std::string& code, std::optional<std::int64_t>& team) {
    if (code.empty()) return true;
    team = findTeamByCode(session().db(), code);
    if (!team) showMessage(GetLocalString(12060, "There is no team with the code ") + code);
    return team.has_value();
}

}  // namespace sk::cli
