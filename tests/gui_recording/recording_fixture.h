#pragma once
// A Team database with a team, a few athletes and a meet, and key strokes typed into a recording
// grid the way a person types them.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <string>

#include "core/domain/meet_events.h"
#include "gui/recording/recording_grid.h"
#include "gui_windows/team_database.h"

namespace sk::test {

class RecordingTest : public TeamDatabaseTest {
protected:
    ~RecordingTest() override {
        QList<QPointer<QWidget>> open;
        for (QWidget* window : QApplication::topLevelWidgets()) open << window;
        for (const auto& window : open)
            if (window && !window->parent()) delete window.data();
    }

    std::int64_t addTeam(const std::string& code) {
        db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES (?, ?, 'SCH')", code, code + " Harriers");
        return db().lastInsertId();
    }
    std::int64_t addAthlete(const std::string& last, const std::string& first, const std::string& sex = "M",
                            std::int64_t number = 0, const std::string& birth = "2007-01-01") {
        db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth, Comp_No) VALUES (?, ?, ?, ?, ?, ?)", team, last,
                  first, sex, birth, number);
        return db().lastInsertId();
    }
    std::int64_t addEvent(int event, long distance, const std::string& sex = "M", const std::string& kind = "I",
                          std::int64_t combined = 0, int loHi = 99) {
        MeetEvent row;
        row.meet = meet;
        row.number = ++numbers_;
        row.event = event;
        row.distance = distance;
        row.sex = sex;
        row.kind = kind;
        row.loHi = loHi;
        row.multiEventId = combined;
        if (combined > 0) row.letter = std::to_string(numbers_);
        return insertMeetEvent(db(), EventSide::Results, row);
    }

    // Moves to a cell, types `text` (the first key opens the editor) and, unless told otherwise, Enter.
    static void typeInto(gui::RecordingGrid* grid, int row, const QString& column, const QString& text,
                         Qt::Key end = Qt::Key_Return) {
        auto* model = grid->gridModel();
        grid->setCurrentIndex(model->index(row, model->columnIndex(column)));
        QTest::keyClicks(grid, text.left(1));
        QLineEdit* editor = grid->openEditor();
        ASSERT_NE(editor, nullptr) << "no editor opened on " << column.toStdString();
        QTest::keyClicks(editor, text.mid(1));
        if (end != Qt::Key_unknown) QTest::keyClick(editor, end);
    }
    // With SK_SCREENSHOTS set to a folder, saves a picture of the window there (for review).
    static void screenshot(QWidget* window, const QString& name) {
        const QByteArray folder = qgetenv("SK_SCREENSHOTS");
        if (folder.isEmpty()) return;
        window->resize(900, 420);
        window->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }
    static QString cell(gui::RecordingGrid* grid, int row, const QString& column) {
        return grid->gridModel()->index(row, grid->gridModel()->columnIndex(column)).data().toString();
    }

    std::int64_t meet = addMeet("County Championships", "2024-05-18");
    std::int64_t team = addTeam("NOR");

private:
    int numbers_ = 0;
};

}  // namespace sk::test
