/*
 * Builds interchange records and files for the import tests and runs them through the import. The
 * line helpers fill records with just the fields the tests read. A test passes those records to
 * the vn3 writers inside a writeFile callback, whose lines follow a header line. It then hands the
 * path to import, which checks the file as a results file before importing it into the database
 * the constructor created under home. count reads one number back from that database.
 */
#include "import_fixture.h"

#include "core/app/open_database.h"
#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_writers.h"

namespace sk::test {
namespace fs = std::filesystem;

vn3::Meet meetLine(std::string name, std::optional<Date> start) {
    vn3::Meet meet;
    meet.mName = std::move(name);
    meet.Start = start;
    // End takes the start day too, so a missing start leaves the meet with neither date.
    meet.End = start;
    meet.AgeGroups = "A";
    meet.Meet_Kind = "T";
    meet.Out_Door = "O";
    return meet;
}

vn3::Team teamLine(std::string code, std::string name) {
    vn3::Team team;
    team.TCode = std::move(code);
    team.TName = std::move(name);
    return team;
}

vn3::Athlete athleteLine(int number, std::string last, std::string first, std::string sex) {
    vn3::Athlete athlete;
    athlete.AthleteNo = number;
    athlete.Last = std::move(last);
    athlete.First = std::move(first);
    athlete.Sex = std::move(sex);
    return athlete;
}

vn3::IndividualEvent dashResult(int number, std::string last, std::string sex, Mark time, int place) {
    vn3::IndividualEvent line;
    line.AthleteNo = number;
    line.Last = std::move(last);
    // The athlete's sex and the event's sex take the same value.
    line.AthleteSex = sex;
    line.EventSex = sex;
    line.DISTANCE = 100;
    line.EVENT = 1;
    line.LO_HI = 99;
    line.MTEV = 1;
    line.SCORE = time;
    line.Mark_YD = "M";
    line.Timing = "A";
    line.F_P = "F";
    line.Place = place;
    return line;
}

ImportTest::ImportTest() {
    // This ScriptedUi exists only while the constructor runs, so it is in place while the database
    // is created.
    ScriptedUi quiet;
    EXPECT_TRUE(createDatabase(home / "club.mdb"));
}

fs::path ImportTest::writeFile(const std::function<void(vn3::Output&)>& body, int fileType, const std::string& name) {
    const fs::path file = home / name;
    vn3::Output out(file);
    // The header line goes first, then the lines the callback writes; close comes before the path
    // is returned so the file is complete when a test checks it.
    EXPECT_TRUE(VN3A1Record(out, VN3NewHeader(fileType, "Test Club")));
    body(out);
    out.close();
    return file;
}

ImportSummary ImportTest::import(const fs::path& file, const ImportOptions& options, ImportMode mode) {
    const auto checked = VN3FileCheck(file, vn3::ImportKind::Results);
    EXPECT_TRUE(checked) << file;
    // A failed check returns a default ImportSummary without importing anything.
    if (!checked) return {};
    return VN3Import(db(), *checked, file, mode, options);
}

// -1 stands for a query that gives no value, so it never equals a real count.
long long ImportTest::count(const std::string& sql) { return db().scalarInt(sql).value_or(-1); }

}  // namespace sk::test
