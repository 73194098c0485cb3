#include "gui/recording/athlete_meet_sheet_window.h"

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
#include "gui/text.h"

namespace sk::gui {

AthleteMeetSheetWindow::AthleteMeetSheetWindow(const QString& title, QWidget* parent)
    : QWidget(parent),
      meets_(new QComboBox(this)),
      athlete_(new QLineEdit(this)),
      model_(new GridModel(this)),
      grid_(new RecordingGrid(model_, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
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

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(qt(GetLocalString(13151, "Athlete (name or competitor #):")), this));
    top->addWidget(athlete_, 1);
    top->addWidget(new QLabel(qt(GetLocalString(13095, "Meet:")), this));
    top->addWidget(meets_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
}

AthleteMeetSheetWindow::~AthleteMeetSheetWindow() { model_->dropColumns(); }

void AthleteMeetSheetWindow::start(std::optional<std::int64_t> meet, std::optional<std::int64_t> athlete,
                                   std::vector<std::string> watchedTables) {
    std::vector<GridColumn> columns{{QStringLiteral("event"), qt(GetLocalString(13142, "Event")), [this](int row) {
                                         const auto& ev = eventAt(row);
                                         return qt(ev.numberText() + "  " + describeMeetEvent(ev, AgeGrouping::Open));
                                     }}};
    auto values = valueColumns();
    columns.insert(columns.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    model_->setColumns(std::move(columns));

    watchedTables.push_back(std::string(eventTable(side())));
    watchTables(this, std::move(watchedTables), [this] {
        if (!storing_) reload();
    });
    connect(meets_, &QComboBox::currentIndexChanged, this, [this] { showMeet(meets_->currentData().toLongLong()); });
    if (meet) meets_->setCurrentIndex(std::max(0, meets_->findData(QVariant::fromValue<qlonglong>(*meet))));
    meet_ = meets_->currentData().toLongLong();
    if (athlete) shown_ = loadAthlete(session().db(), *athlete);
    if (shown_) athlete_->setText(qt(shown_->name));
    reload();
}

bool AthleteMeetSheetWindow::showAthlete(const QString& typed) {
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

void AthleteMeetSheetWindow::showMeet(std::int64_t meet) {
    meet_ = meet;
    reload();
}

int AthleteMeetSheetWindow::rowOf(std::int64_t meetEvent) const {
    for (int row = 0; row < rowCount(); ++row)
        if (eventAt(row).key == meetEvent) return row;
    return -1;
}

bool AthleteMeetSheetWindow::storing(const std::function<bool()>& store) {
    storing_ = true;
    const bool stored = store();
    storing_ = false;
    return stored;
}

void AthleteMeetSheetWindow::reload() {
    clearRows();
    if (shown_ && meet_ > 0) {
        Database& db = session().db();
        std::string athleteSex;
        if (auto st = db.query("SELECT COALESCE(Sex, '') FROM ATHLETE WHERE Athlete = ?", shown_->key); st.step())
            athleteSex = st.text(0);
        std::vector<MeetEvent> events;
        for (auto& ev : loadMeetEvents(db, side(), meet_))
            if (!ev.isRelay() && (athleteSex.empty() || sameName(ev.sex, athleteSex))) events.push_back(std::move(ev));
        loadRows(*shown_, events);
    }
    model_->resetRows(rowCount());
    grid_->resizeColumnToContents(0);  // the event's name whole
}

}  // namespace sk::gui
