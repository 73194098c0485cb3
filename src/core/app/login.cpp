#include "core/app/login.h"

#include <unistd.h>

#include <array>

#include "core/app/conversion_offer.h"
#include "core/app/error_report.h"
#include "core/app/instance_lock.h"
#include "core/app/open_database.h"
#include "core/app/paths.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/date.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

std::optional<Login> current;

std::string hostName() {
    std::array<char, 256> host{};
    if (::gethostname(host.data(), host.size() - 1) != 0) host[0] = '\0';
    return host.data();
}

// What the status line of a logged-on slot says: the machine, the time of the log-in and the lock
// file this program holds while it runs ("On laptop 2026-12-13 09:00:00 /home/coach/.../stridekeeper.lock").
std::string logOnStatus() {
    return "On " + hostName() + " " + toIsoText(now()) + " " + (paths::programHome() / kInstanceLockFile).string();
}

// A slot marked by a program of this machine that no longer runs: nobody holds the lock its status
// names. Marks of other machines, and marks that name no lock, are never taken for abandoned.
bool markedByEndedProgram(std::string_view status) {
    const std::string mark = "On " + hostName() + " ";
    if (!status.starts_with(mark)) return false;
    const auto lock = status.find(" /", mark.size());
    return lock != std::string_view::npos && !InstanceLock::isHeld(std::filesystem::path(status.substr(lock + 1)));
}

// A program that ended without logging off (a crash) left its slot marked: the slot is free again.
void freeAbandonedSlots(const std::filesystem::path& database, PasswordFile& users) {
    bool freed = false;
    for (auto& user : users.users)
        if (markedByEndedProgram(user.status)) {
            user.status.clear();
            freed = true;
        }
    if (freed) savePasswordFile(database, users);
}

bool markLoggedOn(const Login& login) {
    auto users = loadPasswordFile(login.database);
    if (!users) return false;
    users->users[login.slot].status = logOnStatus();
    return savePasswordFile(login.database, *users);
}

// Clears the slot's status in the file as it is on disk now (other copies write it too). A file
// that cannot be read is left alone rather than replaced by one without passwords.
void markLoggedOff(const Login& login) {
    auto users = readPasswordFile(login.database);
    if (users) users->users[login.slot].status.clear();
    if (!users || writePasswordFile(login.database, *users))
        showMessage(GetLocalString(7903, "Error logging off and writing to password file at ") +
                    passwordFilePath(login.database).string());
}

std::optional<int> currentSlot() { return current ? std::optional<int>(current->slot) : std::nullopt; }

bool sameSlot(const Login& a, const Login& b) { return a.slot == b.slot && a.database == b.database; }

// Opens the session's database again in the other mode; when that fails, in the mode it had.
bool reopen(bool singleUser) {
    Session& s = session();
    const auto path = s.path();
    const auto setMode = [&](bool single) {
        s.exclusive = single;
        if (current) current->singleUser = single;
    };
    setMode(singleUser);
    if (openDatabase(path)) return true;
    setMode(!singleUser);
    if (!openDatabase(path)) logOff();
    return false;
}

}  // namespace

const std::optional<Login>& currentLogin() { return current; }

Rights currentRights() { return current ? rightsOf(current->slot) : Rights::Admin; }

bool requireFullAccess() {
    if (currentRights() != Rights::ReportOnly) return true;
    showMessage(GetLocalString(7904, "Access Denied to Report Only Users"));
    return false;
}

bool requireSoleUser() {
    Session& s = session();
    if (s.exclusive || !s.isOpen()) return true;
    const auto users = loadPasswordFile(s.path());
    if (!users) return false;
    if (users->loggedOnCount(currentSlot()) == 0) return true;
    showMessage(GetLocalString(7916, "This operation is not possible while other users are logged on to the database."));
    return false;
}

std::optional<Login> checkLogIn(const std::filesystem::path& database, const PasswordFile& users,
                                std::optional<int> slot, std::string_view password, bool singleUser) {
    if (!slot || *slot < 0 || *slot >= kUserSlots) {
        showMessage(GetLocalString(
            7905, "Please select a User Name by clicking a radio button next to an available User Name."));
        return std::nullopt;
    }
    if (!users.passwordMatches(*slot, password)) {
        showMessage(GetLocalString(7906, "Invalid password, please re-enter."));
        return std::nullopt;
    }
    if (singleUser && *slot != kAdminSlot) {
        showMessage(GetLocalString(7907, "Only Admin can open in Single-User mode."));
        return std::nullopt;
    }
    if (singleUser && users.loggedOnCount(*slot) > 0) {
        showMessage(GetLocalString(7908, "There is already another user logged on to ") + databaseName(database) + "." +
                    "\r\n" + GetLocalString(7909, "Single-User mode is not possible at this time."));
        return std::nullopt;
    }
    return Login{database, *slot, singleUser};
}

bool openWithLogIn(const std::filesystem::path& file, const LogInPrompt& prompt) {
    std::error_code ec;
    // One name for one file, so that a reopen is known as one.
    auto database = std::filesystem::weakly_canonical(file, ec);
    if (ec) database = std::filesystem::absolute(file);
    // A database of an earlier release is opened as its converted copy, when the person wants one.
    const auto target = offerConversion(database);
    if (!target) return false;
    if (*target != database) database = std::filesystem::weakly_canonical(*target, ec);
    const bool firstOpen = !std::filesystem::exists(passwordFilePath(database), ec);
    auto users = firstOpen ? std::optional<PasswordFile>(PasswordFile::blank()) : loadPasswordFile(database);
    if (!users) return false;
    if (!firstOpen) freeAbandonedSlots(database, *users);

    std::optional<Login> login;
    if (!networkLoginDisabled() || users->anyoneLoggedOn()) {
        login = prompt(database, *users);
        if (!login || !markLoggedOn(*login)) return false;
    }
    // Logged on to the new database, the person leaves the one open before.
    if (current && !(login && sameSlot(*current, *login))) markLoggedOff(*current);

    current = login;
    session().exclusive = login ? login->singleUser : true;
    if (!openDatabase(database)) {
        current.reset();
        // A file that turned out not to be a Team database gets no password file.
        if (firstOpen) std::filesystem::remove(passwordFilePath(database), ec);
        else if (login) markLoggedOff(*login);
        return false;
    }
    if (firstOpen && !login) loadPasswordFile(database);
    return true;
}

void logOff() {
    if (!current) return;
    markLoggedOff(*current);
    current.reset();
}

bool changeOpenMode() {
    Session& s = session();
    if (!s.isOpen()) return false;
    if (s.exclusive) {
        if (!askYesNo(GetLocalString(7910, "Open current database in shared Multi-User mode ?"))) return false;
        return reopen(false);
    }
    if (currentRights() != Rights::Admin) {
        showMessage(GetLocalString(7911, "Only Admin has the permission level to open a database in Single-User mode."));
        return false;
    }
    const auto users = loadPasswordFile(s.path());
    if (!users) return false;
    const int others = users->loggedOnCount(currentSlot());
    if (others > 0) {
        showMessage(GetLocalString(7912, "Cannot open in Single User mode because : ") + std::to_string(others) +
                    GetLocalString(7913, " other user(s) logged on !"));
        return false;
    }
    if (!askYesNo(GetLocalString(7914, "Open current database in Single-User mode ?"))) return false;
    return reopen(true);
}

bool networkLoginDisabled() {
    Database* systemDb = session().systemDb();
    if (!systemDb) return false;
    bool disabled = false;
    runStep("frmMDI.GetNetworkLogin", [&] {
        disabled = systemDb->scalarInt("SELECT DisableNetworkLogin FROM Reminders LIMIT 1").value_or(0) != 0;
    });
    return disabled;
}

bool setNetworkLoginDisabled(bool disabled) {
    Database* systemDb = session().systemDb();
    if (!systemDb) return false;
    const bool saved = runProcedure("frmMDI.mnuNetworkLogin_Click", [&] {
        if (systemDb->exec("UPDATE Reminders SET DisableNetworkLogin = ?", disabled) == 0)
            systemDb->exec("INSERT INTO Reminders (DisableNetworkLogin) VALUES (?)", disabled);
        return true;
    });
    if (saved && disabled)
        showMessage(GetLocalString(7915, "The Network Login form will not be shown unless there are already users "
                                         "logged into the selected database."),
                    {}, Icon::Information);
    return saved;
}

void resetLogin() { current.reset(); }

}  // namespace sk
