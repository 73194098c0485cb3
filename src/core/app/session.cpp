#include "core/app/session.h"

#include <stdexcept>

#include "core/app/settings.h"
#include "core/app/version.h"
#include "core/i18n/local_string.h"
#include "core/schema/system_database.h"

namespace sk {

namespace {
// The password every Team database carries unless the setting names another.
constexpr std::string_view kDefaultDatabasePassword = "8qW-zor";
}  // namespace

Session& session() {
    static Session instance;
    return instance;
}

std::string databaseName(const std::filesystem::path& path) { return path.stem().string(); }

Database& Session::db() {
    if (!db_.isOpen()) throw std::logic_error("No database is open.");
    return db_;
}

void Session::setPath(std::filesystem::path path) { path_ = std::move(path); }

std::string Session::password() const {
    if (passwordOverride_ && !passwordOverride_->empty()) return *passwordOverride_;
    return userSettings().text("Database", "Password", kDefaultDatabasePassword);
}

Database* Session::systemDb() {
    if (!systemDbChecked_) {
        systemDbChecked_ = true;
        if (auto db = schema::checkSystemDatabase()) systemDb_ = std::move(*db);
    }
    return systemDb_.isOpen() ? &systemDb_ : nullptr;
}

void Session::closeSystemDb() {
    systemDb_.close();
    systemDbChecked_ = false;
}

std::string Session::caption() const {
    switch (captionState_) {
    case CaptionState::TitleOnly: return kAppTitle;
    case CaptionState::Database: return kAppTitle + GetLocalString(7103, " - Database: ") + path_.string();
    case CaptionState::NoDatabase: break;
    }
    return kAppTitle + GetLocalString(7104, " - Database: No Database Open");
}

void Session::markOpen() {
    open_ = true;
    name_ = databaseName(path_);
    captionState_ = CaptionState::Database;
    notifyChange();
}

void Session::markClosed() {
    open_ = false;
    name_.clear();
    codes.clear();
    teams.clear();
    currentAthlete.reset();
    currentTeam.reset();
    currentMeet.reset();
    captionState_ = CaptionState::TitleOnly;
    notifyChange();
}

void Session::markNoDatabase() {
    db_.close();
    open_ = false;
    path_.clear();
    name_.clear();
    captionState_ = CaptionState::NoDatabase;
    notifyChange();
}

void Session::reset() {
    markNoDatabase();
    closeSystemDb();
    exclusive = true;
    passwordOverride_.reset();
    standardList.clear();
    recordList = 0;
    codes.clear();
    teams.clear();
    currentAthlete.reset();
    currentTeam.reset();
    currentMeet.reset();
}

void Session::notifyChange() const {
    if (listener_) listener_();
}

}  // namespace sk
