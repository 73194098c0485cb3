#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "core/db/database.h"
#include "core/db/transaction.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// An athlete with 100 m marks over two seasons, written straight into a new file.
class GraphCommand : public ::testing::Test {
protected:
    GraphCommand() {
        EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
        auto db = Database::open(file, "8qW-zor");
        Transaction transaction(db);
        db.exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (1, 1, 'Rowe', 'Ada', 'F'), "
                "(2, 1, 'Idle', 'Ben', 'M')");
        const int marks[] = {1284, 1271, 1290, 1255, 1262, 1248};
        for (int m = 0; m < 6; ++m) {
            db.exec("INSERT INTO MEET (MEET, MNAME, START) VALUES (?, ?, ?)", m + 1, "Meet " + std::to_string(m),
                    "202" + std::to_string(5 + m / 3) + "-0" + std::to_string(4 + m % 3) + "-10");
            db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, NT, DISTANCE, EVENT, MTEVENT, SORT_ID, "
                    "MARK_YD) VALUES (?, 1, 'I', 1, ?, 'F', 0, 100, 1, ?, ?, 'M')",
                    m + 1, marks[m], m + 1, marks[m]);
        }
        transaction.commit();
    }

    test::CliResult graph(const std::vector<std::string>& more) {
        std::vector<std::string> args{"graph", file, "--athlete", "1", "--event", "1", "--distance", "100"};
        args.insert(args.end(), more.begin(), more.end());
        return test::runCli(args);
    }

    test::TempHome home;
    std::string file = (home / "club.mdb").string();
};

TEST_F(GraphCommand, WritesAPngOfTheAskedSizeWithTheMarksDrawn) {
    const auto png = home / "ada.png";
    const auto run = graph({"--png", png.string(), "--width", "800", "--height", "500"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("marks=6\n"), std::string::npos) << run.out;
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(800, 500));
    // The first athlete's line colour covers many pixels: the marks were drawn, not just a frame.
    int lineColoured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == QColor(0x1f, 0x5f, 0xbf)) ++lineColoured;
    EXPECT_GT(lineColoured, 300);
}

TEST_F(GraphCommand, WritesSvgAndRefusesWhatCannotBeDrawn) {
    const auto svg = home / "ada.svg";
    ASSERT_EQ(graph({"--svg", svg.string()}).exitCode, 0);
    const auto drawing = test::readFile(svg);
    EXPECT_NE(drawing.find("<svg"), std::string::npos);
    EXPECT_NE(drawing.find("100m Dash"), std::string::npos);

    const auto none = graph({"--png", (home / "x.png").string(), "--unit", "E"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("Rowe, Ada has no marks in 100y Dash"), std::string::npos) << none.err;
    EXPECT_FALSE(std::filesystem::exists(home / "x.png"));
    const auto unknown = graph({"--png", (home / "x.png").string(), "--compare", "9"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("There is no athlete with the key 9"), std::string::npos) << unknown.err;
    EXPECT_EQ(graph({"--png", "a.png", "--svg", "b.svg"}).exitCode, 2);
}

}  // namespace
}  // namespace sk
