#include "core/app/session.h"

#include <stdexcept>

#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/settings.h"
#include "core/app/version.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_database.h"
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

bool Session::openReportDb() {
    if (!reportDb_.isOpen())
        if (auto db = reports::CheckReportTables()) reportDb_ = std::move(*db);
    return reportDb_.isOpen();
}

Database& Session::reportDb() {
    if (!openReportDb()) throw std::runtime_error("The report database is not available.");
    return reportDb_;
}

std::string Session::caption() const {
    switch (captionState_) {
    case CaptionState::TitleOnly: return kAppTitle;
    case CaptionState::Database: return kAppTitle + GetLocalString(7103, " - Database: ") + path_.string();
    case CaptionState::NoDatabase: break;
    }
    return kAppTitle + GetLocalString(7104, " - Database: No Database Open");
}

void Session::setCurrentAthlete(std::optional<std::int64_t> key) {
    currentAthlete_ = key;
    errorContext().athlete = key.value_or(0);
}

void Session::setCurrentTeam(std::optional<std::int64_t> key) {
    currentTeam_ = key;
    errorContext().team = key.value_or(0);
}

void Session::setCurrentMeet(std::optional<std::int64_t> key) {
    currentMeet_ = key;
    errorContext().meet = key.value_or(0);
}

void Session::markOpen() {
    open_ = true;
    name_ = databaseName(path_);
    errorContext().databaseName = name_;
    captionState_ = CaptionState::Database;
    notifyChange();
}

void Session::forgetDatabase() {
    open_ = false;
    name_.clear();
    errorContext().databaseName.clear();
    codes.clear();
    teams.clear();
    favorite = {};
    // The next database must not show this one's captions or write them into its own row.
    options() = defaultOptions();
    setCurrentAthlete(std::nullopt);
    setCurrentTeam(std::nullopt);
    setCurrentMeet(std::nullopt);
}

void Session::markClosed() {
    forgetDatabase();
    captionState_ = CaptionState::TitleOnly;
    notifyChange();
}

void Session::markNoDatabase() {
    db_.close();
    path_.clear();
    forgetDatabase();
    captionState_ = CaptionState::NoDatabase;
    notifyChange();
}

void Session::reset() {
    listener_ = nullptr;
    markNoDatabase();
    closeSystemDb();
    closeReportDb();
    exclusive = true;
    passwordOverride_.reset();
    standardList.clear();
    recordList = 0;
}

void Session::notifyChange() const {
    if (listener_) listener_();
}

}  // namespace sk
