#include "gui/recording/splits_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/domain/marks.h"
#include "core/domain/relay_legs.h"
#include "core/i18n/local_string.h"
#include "gui/recording/recording_grid.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

QString timeText(Mark time) { return time > 0 ? qt(FormatTime(time, false)) : QString(); }

// The runners of a relay result's legs by name, or nothing for a result that is not a relay's.
std::vector<std::string> relayRunners(std::int64_t result) {
    std::string sql = "SELECT ";
    for (int leg = 1; leg <= kRelayLegCount; ++leg)
        sql += (leg > 1 ? ", " : "") + std::string("(SELECT trim(COALESCE(First, '') || ' ' || COALESCE(Last, '')) ") +
               "FROM ATHLETE WHERE Athlete = L." + relayLegField(leg) + ")";
    auto st = session().db().query(sql + " FROM RESULT R JOIN RELAY L ON L.RELAY = R.ATHLETE WHERE R.RESULT = ? AND "
                                         "R.I_R = 'R'",
                                   result);
    std::vector<std::string> runners;
    if (!st.step()) return runners;
    for (int leg = 0; leg < kRelayLegCount; ++leg) runners.push_back(st.text(leg));
    return runners;
}

}  // namespace

SplitsWindow::SplitsWindow(std::int64_t result, QWidget* parent)
    : QWidget(parent),
      sheet_(session().db(), result),
      runners_(relayRunners(result)),
      model_(new GridModel(this)),
      grid_(new RecordingGrid(model_, this)),
      count_(new QSpinBox(this)),
      laps_(new QCheckBox(qt(splitsViewCaption(true)), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qt(GetLocalString(13071, "Splits")));
    count_->setRange(1, SplitSheet::kMaximumSplits);
    count_->setValue(sheet_.count());
    auto* setCount = new QPushButton(qt(GetLocalString(13072, "Set &Number")), this);
    auto* saveButton = new QPushButton(qt(GetLocalString(13073, "&Save Splits")), this);
    auto* saveLegButton = new QPushButton(qt(GetLocalString(13074, "Save Relay Split as &Individual Result")), this);
    auto* closeButton = new QPushButton(qt(GetLocalString(13075, "&Close")), this);
    for (auto* button : {setCount, saveButton, saveLegButton, closeButton}) button->setAutoDefault(false);
    saveLegButton->setVisible(isRelay());
    connect(setCount, &QPushButton::clicked, this, [this] { applyCount(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(saveLegButton, &QPushButton::clicked, this, [this] { saveLeg(grid_->currentIndex().row()); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(laps_, &QCheckBox::toggled, this, [this] { refresh(); });

    std::vector<GridColumn> columns;
    columns.push_back(
        {QStringLiteral("time"), qt(GetLocalString(13076, "Time")),
         [this](int row) {
             const auto shown = laps_->isChecked() ? lapTimes(sheet_.splits()) : sheet_.splits();
             return timeText(shown[static_cast<std::size_t>(row)]);
         },
         [this](int row, const QString& typed) {
             const auto time = ParseSplitTime(utf8(typed));
             if (!time) return false;
             // A lap typed in the laps view ends where the split before it ends, plus the lap.
             const Mark before = row > 0 ? sheet_.splits()[static_cast<std::size_t>(row - 1)] : 0;
             sheet_.setSplit(row + 1, laps_->isChecked() && *time > 0 ? before + *time : *time);
             model_->rowChanged(row + 1 < sheet_.count() ? row + 1 : row);
             return true;
         }});
    if (isRelay()) {
        columns.push_back({QStringLiteral("runner"), qt(GetLocalString(13077, "Runner")), [this](int row) {
                               return row < kRelayLegCount ? qt(runners_[static_cast<std::size_t>(row)]) : QString();
                           }});
        columns.push_back(
            {QStringLiteral("distance"), qt(GetLocalString(13078, "Distance")),
             [this](int row) {
                 const auto distance = row < kRelayLegCount ? sheet_.legDistance(row + 1) : 0;
                 return distance > 0 ? QString::number(distance) : QString();
             },
             [this](int row, const QString& typed) {
                 bool ok = typed.isEmpty();
                 const long long distance = typed.isEmpty() ? 0 : typed.toLongLong(&ok);
                 if (!ok || distance < 0 || row >= kRelayLegCount) {
                     showMessage(GetLocalString(13079, "Please type the leg's distance as a whole number."));
                     return false;
                 }
                 sheet_.setLegDistance(row + 1, distance);
                 return true;
             }});
        columns.push_back({QStringLiteral("status"), qt(GetLocalString(13080, "Relay Leg")), [this](int row) {
                               return row < kRelayLegCount ? qt(sheet_.legStatus(row + 1)) : QString();
                           }});
    }
    model_->setColumns(std::move(columns));
    model_->resetRows(sheet_.count());

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(qt(GetLocalString(13081, "Number of Splits:")), this));
    countRow->addWidget(count_);
    countRow->addWidget(setCount);
    countRow->addStretch(1);
    countRow->addWidget(laps_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(saveLegButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(countRow);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    refresh();
}

SplitsWindow::~SplitsWindow() { model_->dropColumns(); }

void SplitsWindow::applyCount() {
    if (!sheet_.SetSplitCount(count_->value())) {
        count_->setValue(sheet_.count());
        return;
    }
    model_->resetRows(sheet_.count());
}

void SplitsWindow::refresh() {
    laps_->setText(qt(splitsViewCaption(true)));
    if (auto* column = model_->column(QStringLiteral("time"))) column->header = qt(splitsViewCaption(laps_->isChecked()));
    model_->resetRows(sheet_.count());
}

bool SplitsWindow::save() {
    return sheet_.SaveSplits();
}

bool SplitsWindow::saveLeg(int row) {
    if (row < 0 || !sheet_.SaveRelayLeg(row + 1)) return false;
    model_->rowChanged(row);
    return true;
}

void SplitsWindow::closeEvent(QCloseEvent* event) {
    if (!sheet_.MayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace sk::gui
