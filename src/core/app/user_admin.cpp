#include "core/app/user_admin.h"

#include "core/app/login.h"
#include "core/app/ui.h"
#include "core/app/users.h"
#include "core/i18n/local_string.h"
#include "core/util/text.h"

namespace sk {

bool requireAdmin() {
    if (currentRights() == Rights::Admin) return true;
    showMessage(GetLocalString(7920, "Only Admin can use Network Administration."));
    return false;
}

bool changeUserPassword(const std::filesystem::path& database, int slot, std::string_view password,
                        std::string_view confirmation) {
    auto users = loadPasswordFile(database);
    if (!users) return false;
    if (password.empty()) {
        if (!askYesNo(GetLocalString(7921, "No Password has been entered.") + "\r\n" +
                      GetLocalString(7922, "Remove previous password and make new password blank ?")))
            return false;
    } else if (!isValidPassword(password)) {
        showMessage(GetLocalString(
            7923, "Password must contain 6 to 16 characters or be blank; Numbers and letters only; Not case sensitive."));
        return false;
    } else if (!sameName(password, confirmation)) {
        showMessage(GetLocalString(7924, "New password NOT confirmed. Please re-enter."));
        return false;
    }
    users->setPassword(slot, password);
    if (!savePasswordFile(database, *users)) return false;
    if (!password.empty()) showMessage(GetLocalString(7925, "New password confirmed."), {}, Icon::Information);
    return true;
}

bool clearLoggedOnUsers(const std::filesystem::path& database) {
    if (!askYesNo(GetLocalString(7926, "Are you sure you want to remove all logged-in users except Admin ?")))
        return false;
    auto users = loadPasswordFile(database);
    if (!users) return false;
    for (int slot = 0; slot < kUserSlots; ++slot)
        if (slot != kAdminSlot) users->users[slot].status.clear();
    return savePasswordFile(database, *users);
}

}  // namespace sk
