// The athlete fields export: chosen fields as comma-separated values.

#include <gtest/gtest.h>

#include "core/domain/age.h"
#include "core/interchange/athlete_fields_export.h"
#include "export_fixture.h"
#include "support/temp_home.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

class AthleteFieldsTest : public ExportTest {
protected:
    AthleteFieldsTest() {
        // A database may list the registration types among its fields.
        db().exec("INSERT INTO CUSTOMLAYOUTFIELDS (FieldName, Description, Size, Abbr) "
                  "VALUES ('REG3', 'Registration Types', 12, 'Reg Types')");
        db().exec("UPDATE ATHREG SET AREG_NAME = 'USATF' WHERE ATH_REG = 'A'");
        db().exec("UPDATE ATHREG SET AREG_NAME = 'AAU' WHERE ATH_REG = 'B'");
        db().exec("UPDATE ATHLETE SET REG3 = 'AB', Inactive = 1 WHERE Last = 'O''Brien'");
        db().exec("UPDATE ATHINFO SET MedCondition = 'Asthma, \"mild\"'");
    }
    const std::vector<std::string> fields{"NAME", "team", "BIRTH", "AGE", "INACTIVE", "CITY", "MEDCONDITION", "REG3"};
};

TEST_F(AthleteFieldsTest, ChosenFieldsOfTheFilteredAthletesWithQuoting) {
    const auto file = ExportAthleteFields(db(), fields, {"F", 0, false}, folder);
    ASSERT_TRUE(file) << ::testing::PrintToString(ui.messages());
    EXPECT_EQ(*file, folder / "SKAthleteFields-01.csv");
    const int age = GetAge(Date{std::chrono::year{2010} / 4 / 2}, today());
    EXPECT_EQ(readFile(*file), "Name,Team,Birth,Age,Inactive,Pri City,Med Cond,Reg Types\r\n"
                               "\"O'Brien, Seán\",EAGL5,2010-04-02," + std::to_string(age) +
                                   ",Y,Springfield,\"Asthma, \"\"mild\"\"\",USATF AAU\r\n");

    // Active athletes of both sexes, by last and first name: the eight runners and Hawk.
    const auto active = ExportAthleteFields(db(), {"LAST", "SEX"}, {"", 0, true}, folder);
    ASSERT_TRUE(active);
    EXPECT_EQ(*active, folder / "SKAthleteFields-02.csv");
    const std::string text = readFile(*active);
    EXPECT_TRUE(text.starts_with("Last,Sex\r\nHawk,M\r\nRunner1,M\r\n")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
}

TEST_F(AthleteFieldsTest, TheEleventhExportOverwritesTheFirstFile) {
    for (int n = 1; n <= 10; ++n) ASSERT_TRUE(ExportAthleteFields(db(), {"LAST"}, {"F", 0, false}, folder));
    EXPECT_TRUE(fs::exists(folder / "SKAthleteFields-10.csv"));
    db().exec("UPDATE ATHLETE SET Last = 'Brien' WHERE Last = 'O''Brien'");
    const fs::path first = folder / "SKAthleteFields-01.csv";
    EXPECT_EQ(ExportAthleteFields(db(), {"LAST"}, {"F", 0, false}, folder), first);
    EXPECT_TRUE(ui.showed("You have 10 Field Export files.  This routine will continue to use " + first.string() +
                          " as the export file until you delete or move some of your export files."));
    EXPECT_EQ(readFile(first), "Last\r\nBrien\r\n");
    EXPECT_FALSE(fs::exists(folder / "SKAthleteFields-11.csv"));
}

TEST_F(AthleteFieldsTest, RefusedChoicesWriteNothing) {
    EXPECT_FALSE(ExportAthleteFields(db(), {}, {}, folder));
    EXPECT_TRUE(ui.showed("No fields were selected for export."));
    EXPECT_FALSE(ExportAthleteFields(db(), {"LAST", "Athlete; DROP TABLE ATHLETE"}, {}, folder));
    EXPECT_TRUE(ui.showed("This field cannot be exported: Athlete; DROP TABLE ATHLETE"));
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace sk::test
