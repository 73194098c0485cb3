#include <gtest/gtest.h>

#include "core/app/paths.h"
#include "core/app/settings.h"
#include "core/db/date.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(Settings, KeepsSectionsAndKeysAcrossReloads) {
    test::TempHome home;
    {
        Settings settings(home / "s.ini");
        EXPECT_EQ(settings.integer("MultiLang", "LangId", 1033), 1033);
        EXPECT_TRUE(settings.boolean("MultiLang", "ShowDialog", true));
        ASSERT_TRUE(settings.set("MultiLang", "LangId", 1034LL));
        ASSERT_TRUE(settings.set("MultiLang", "LangName", "Spanish (Traditional Sort)"));
        ASSERT_TRUE(settings.setBoolean("MultiLang", "ShowDialog", false));
    }
    Settings settings(home / "s.ini");
    EXPECT_EQ(settings.integer("multilang", "langid", 1033), 1034);
    EXPECT_EQ(settings.text("MultiLang", "LangName", ""), "Spanish (Traditional Sort)");
    EXPECT_FALSE(settings.boolean("MultiLang", "ShowDialog", true));
    EXPECT_EQ(settings.text("Other", "LangName"), std::nullopt);
}

TEST(Paths, FollowTheEnvironmentAndTheOverride) {
    test::TempHome home;
    EXPECT_EQ(paths::programHome(), home / "home");
    EXPECT_EQ(paths::dataFolder(), home / "KRDL3Data");
    EXPECT_EQ(paths::settingsFile(), home / "config" / "stridekeeper" / "stridekeeper.ini");
    EXPECT_TRUE(std::filesystem::exists(paths::sharedData()));
    paths::setProgramHome(home / "elsewhere");
    EXPECT_EQ(paths::programHome(), home / "elsewhere");
    paths::setProgramHome({});
    EXPECT_TRUE(paths::ensureFolder(paths::dataFolder()));
}

TEST(Dates, IsoTextRoundTripsAndRefusesNonsense) {
    const DateTime moment{Date{std::chrono::year{2000} / 2 / 29}, std::chrono::seconds{13 * 3600 + 5 * 60 + 9}};
    EXPECT_EQ(toIsoText(moment), "2000-02-29 13:05:09");
    EXPECT_EQ(parseIsoDateTime("2000-02-29 13:05:09"), moment);
    EXPECT_EQ(toIsoText(Date{std::chrono::year{1999} / 12 / 31}), "1999-12-31");
    for (const char* bad : {"1999-02-29", "2000-13-01", "20000-01-01", "2000-01-01 25:00", "x", ""})
        EXPECT_EQ(parseIsoDateTime(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace sk
