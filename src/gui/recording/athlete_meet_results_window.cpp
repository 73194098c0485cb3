#include "gui/recording/athlete_meet_results_window.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include <iterator>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/i18n/local_string.h"
#include "core/util/text.h"
#include "gui/data_watch.h"
#include "gui/recording/recording_grid.h"
#include "gui/recording/result_cells.h"
#include "gui/text.h"

namespace sk::gui {

AthleteMeetResultsWindow::AthleteMeetResultsWindow(std::optional<std::int64_t> meet,
                                                   std::optional<std::int64_t> athlete, QWidget* parent)
    : QWidget(parent),
      meets_(new QComboBox(this)),
      athlete_(new QLineEdit(this)),
      model_(new GridModel(this)),
      grid_(new RecordingGrid(model_, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qt(GetLocalString(13150, "Results by Name")));
    Database& db = session().db();
    for (auto st = db.query("SELECT MEET, COALESCE(MNAME, ''), COALESCE(START, '') FROM MEET ORDER BY START DESC, MNAME");
         st.step();)
        meets_->addItem(qt(st.text(1) + "  " + st.text(2)), QVariant::fromValue<qlonglong>(st.int64(0)));
    QStringList names;
    for (auto st = db.query("SELECT COALESCE(Last, '') || ', ' || COALESCE(First, '') FROM ATHLETE ORDER BY Last, First");
         st.step();)
        names << qt(st.text(0));
    auto* completer = new QCompleter(names, athlete_);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    athlete_->setCompleter(completer);
    connect(athlete_, &QLineEdit::returnPressed, this, [this] { showAthlete(athlete_->text()); });
    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        athlete_->setFocus();
        athlete_->selectAll();
    });
    connect(meets_, &QComboBox::currentIndexChanged, this, [this] { showMeet(meets_->currentData().toLongLong()); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(qt(GetLocalString(13151, "Athlete (name or competitor #):")), this));
    top->addWidget(athlete_, 1);
    top->addWidget(new QLabel(qt(GetLocalString(13095, "Meet:")), this));
    top->addWidget(meets_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    std::vector<GridColumn> columns{{QStringLiteral("event"), qt(GetLocalString(13142, "Event")), [this](int row) {
                                         const auto& ev = rows_[static_cast<std::size_t>(row)].event;
                                         return qt(ev.numberText() + "  " + describeMeetEvent(ev, AgeGrouping::Open));
                                     }}};
    auto values = resultColumns(
        ResultRows{.line = [this](int row) -> const ResultLine& { return rows_[static_cast<std::size_t>(row)].line; },
                   .event = [this](int row) -> const MeetEvent& { return rows_[static_cast<std::size_t>(row)].event; },
                   .store =
                       [this](int row, const std::function<bool(const ResultTarget&)>& store) {
                           Row& shown = rows_[static_cast<std::size_t>(row)];
                           storing_ = true;
                           const bool stored = store(shown.line.target(shown.event));
                           storing_ = false;
                           if (stored)
                               shown.line = reloadResultLine(session().db(), shown.event, shown.line.who, shown.line.round);
                           return stored;
                       },
                   .setRound =
                       [this](int row, const std::string& round) {
                           rows_[static_cast<std::size_t>(row)].line.round = round;
                           return true;
                       }},
        true);
    columns.insert(columns.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    model_->setColumns(std::move(columns));

    watchTables(this, {"RESULT", "MTEVENT", "ATHLETE"}, [this] {
        if (!storing_) reload();
    });
    if (meet) meets_->setCurrentIndex(std::max(0, meets_->findData(QVariant::fromValue<qlonglong>(*meet))));
    meet_ = meets_->currentData().toLongLong();
    if (athlete) shown_ = loadAthlete(db, *athlete);
    if (shown_) athlete_->setText(qt(shown_->name));
    reload();
}

AthleteMeetResultsWindow::~AthleteMeetResultsWindow() { model_->dropColumns(); }

bool AthleteMeetResultsWindow::showAthlete(const QString& typed) {
    const auto found = findAthlete(session().db(), utf8(typed));
    if (!found) {
        showMessage(GetLocalString(13030, "No athlete has that name or competitor number."));
        return false;
    }
    shown_ = found;
    reload();
    grid_->setFocus();
    return true;
}

void AthleteMeetResultsWindow::showMeet(std::int64_t meet) {
    meet_ = meet;
    reload();
}

int AthleteMeetResultsWindow::rowOf(std::int64_t meetEvent) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].event.key == meetEvent) return static_cast<int>(i);
    return -1;
}

void AthleteMeetResultsWindow::reload() {
    rows_.clear();
    if (shown_ && meet_ > 0) {
        Database& db = session().db();
        std::string athleteSex;
        if (auto st = db.query("SELECT COALESCE(Sex, '') FROM ATHLETE WHERE Athlete = ?", shown_->key); st.step())
            athleteSex = st.text(0);
        for (const auto& ev : loadMeetEvents(db, EventSide::Results, meet_)) {
            if (ev.isRelay() || (!athleteSex.empty() && !sameName(ev.sex, athleteSex))) continue;
            bool any = false;
            for (const char* round : {"F", "P"}) {
                auto line = reloadResultLine(db, ev, *shown_, round);
                if (!line.result) continue;
                rows_.push_back({ev, std::move(line)});
                any = true;
            }
            if (!any) rows_.push_back({ev, {*shown_, "F", std::nullopt}});
        }
    }
    model_->resetRows(static_cast<int>(rows_.size()));
}

}  // namespace sk::gui
