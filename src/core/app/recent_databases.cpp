#include "core/app/recent_databases.h"

#include "core/app/error_report.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/util/utf8.h"

namespace sk {
namespace {

// Paths name files exactly: two paths that differ only in letter case are two databases.
constexpr std::string_view kSamePath = "FullName = ? COLLATE BINARY";

std::optional<std::string> nonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

bool SaveLastDatabase() {
    Session& s = session();
    const std::string path = s.path().string();
    if (path.empty()) return false;
    if (utf8Length(path) > kMaxRecentPathLength) {
        showMessage(GetLocalString(7109, "The path of you last opened database is too long to save."));
        return false;
    }
    Database* systemDb = s.systemDb();
    if (!systemDb) return false;
    const bool saved = runProcedure("basUtil.SaveLastDatabase", [&] {
        const auto known = systemDb->scalarInt("SELECT count(*) FROM Settings WHERE " + std::string(kSamePath), path);
        if (known.value_or(0) > 0) {
            systemDb->exec("UPDATE Settings SET StandardFile = ?, Record = ?, \"Date\" = ? WHERE " + std::string(kSamePath),
                           nonEmpty(s.standardList), s.recordList, now(), path);
        } else {
            systemDb->exec("INSERT INTO Settings (FullName, ShortName, StandardFile, Record, \"Date\") VALUES (?, ?, ?, ?, ?)",
                           path, databaseName(s.path()), nonEmpty(s.standardList), s.recordList, now());
        }
        return true;
    });
    s.notifyChange();
    return saved;
}

std::vector<RecentDatabase> recentDatabases() {
    std::vector<RecentDatabase> list;
    Database* systemDb = session().systemDb();
    if (!systemDb) return list;
    runStep("basUtil.LoadRecentDatabases", [&] {
        list.clear();
        auto st = systemDb->query("SELECT FullName, ShortName, StandardFile, Record, \"Date\" FROM Settings ORDER BY \"Date\" DESC");
        while (st.step()) list.push_back({st.text(0), st.text(1), st.text(2), st.int64(3), st.dateTime(4)});
    });
    return list;
}

void forgetRecentDatabase(const std::filesystem::path& database) {
    Session& s = session();
    Database* systemDb = s.systemDb();
    if (!systemDb) return;
    runStep("basUtil.ForgetRecentDatabase",
            [&] { systemDb->exec("DELETE FROM Settings WHERE " + std::string(kSamePath), database.string()); });
    s.notifyChange();
}

void restoreListsFromRecent() {
    Session& s = session();
    s.standardList.clear();
    s.recordList = 0;
    Database* systemDb = s.systemDb();
    if (!systemDb) return;
    runStep("basUtil.OpenLocalDB", [&] {
        auto st = systemDb->query("SELECT StandardFile, Record FROM Settings WHERE " + std::string(kSamePath),
                                  s.path().string());
        if (st.step()) {
            s.standardList = st.text(0);
            s.recordList = st.int64(1);
        }
    });
}

}  // namespace sk
