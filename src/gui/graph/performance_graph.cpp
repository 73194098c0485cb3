#include "gui/graph/performance_graph.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <QXYSeries>

#include "core/app/error_report.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/standard_files.h"
#include "core/i18n/local_string.h"
#include "graph/performance_chart.h"
#include "gui/data_watch.h"
#include "gui/file_dialogs.h"
#include "gui/text.h"

namespace sk::gui {

PerformanceGraph::PerformanceGraph(std::function<std::optional<std::int64_t>()> athlete, QWidget* parent)
    : QWidget(parent),
      athlete_(std::move(athlete)),
      events_(new QComboBox(this)),
      compare_(new QComboBox(this)),
      standards_(new QComboBox(this)),
      relayLegs_(new QCheckBox(qt(GetLocalString(15241, "Relay &legs")), this)),
      view_(new QChartView(new QChart, this)),
      save_(new QPushButton(qt(GetLocalString(15242, "&Save as...")), this)),
      print_(new QPushButton(qt(GetLocalString(15243, "&Print...")), this)) {
    events_->setObjectName(QStringLiteral("graphEvent"));
    compare_->setObjectName(QStringLiteral("graphCompare"));
    standards_->setObjectName(QStringLiteral("graphStandard"));
    fillChoices(standards_, {"STDNAME"}, [this](QComboBox* box) { fillStandards(box); });
    if (const int current = standards_->findData(qt(session().standardList)); current >= 0)
        standards_->setCurrentIndex(current);
    events_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    compare_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(480, 300);
    relayLegs_->setToolTip(qt(GetLocalString(15244, "Also draw the athlete's relay legs of this distance (flat races)")));

    auto* choices = new QHBoxLayout;
    auto* eventLabel = new QLabel(qt(GetLocalString(15245, "&Event:")), this);
    eventLabel->setBuddy(events_);
    auto* compareLabel = new QLabel(qt(GetLocalString(15246, "&Compare with:")), this);
    compareLabel->setBuddy(compare_);
    auto* standardLabel = new QLabel(qt(GetLocalString(15256, "S&tandard:")), this);
    standardLabel->setBuddy(standards_);
    for (QWidget* part : std::initializer_list<QWidget*>{eventLabel, events_, compareLabel, compare_, standardLabel,
                                                          standards_, relayLegs_})
        choices->addWidget(part);
    choices->addStretch(1);
    for (auto* button : {save_, print_}) {
        button->setAutoDefault(false);
        choices->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(view_, 1);

    connect(events_, &QComboBox::currentIndexChanged, this, [this] {
        fillCompare();
        redraw();
    });
    connect(compare_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(standards_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(relayLegs_, &QCheckBox::toggled, this, [this] { redraw(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
    watchTables(this, {"RESULT", "MEET", "ATHLETE", "MTEVENT"}, [this] { reload(); });
}

std::optional<EventIdentity> PerformanceGraph::chosenEvent() const {
    const int index = events_->currentIndex();
    if (index < 0 || index >= static_cast<int>(eventList_.size())) return std::nullopt;
    return eventList_[static_cast<std::size_t>(index)];
}

void PerformanceGraph::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) reload();
}

void PerformanceGraph::reload() {
    // A tab not chosen is hidden: it reads when it is shown.
    stale_ = isHidden();
    if (stale_) return;
    const auto chosen = chosenEvent();
    const auto compared = compare_->currentData();
    {
        const QSignalBlocker quiet(events_);
        fillEvents();
        if (chosen) {
            const auto found = std::find(eventList_.begin(), eventList_.end(), *chosen);
            if (found != eventList_.end()) events_->setCurrentIndex(static_cast<int>(found - eventList_.begin()));
        }
    }
    {
        const QSignalBlocker quiet(compare_);
        fillCompare();
        if (const int at = compare_->findData(compared); at >= 0) compare_->setCurrentIndex(at);
    }
    redraw();
}

void PerformanceGraph::fillEvents() {
    const auto athlete = athlete_();
    eventList_ = athlete ? athleteEvents(session().db(), *athlete) : std::vector<EventIdentity>{};
    events_->clear();
    for (const auto& identity : eventList_) events_->addItem(qt(identity.name()));
}

void PerformanceGraph::fillCompare() {
    const QSignalBlocker quiet(compare_);
    compare_->clear();
    compare_->addItem(qt(GetLocalString(15247, "(nobody)")), QVariant::fromValue<qlonglong>(0));
    const auto event = chosenEvent();
    if (!event) return;
    const auto athlete = athlete_();
    for (const auto& other : athletesWithMarks(session().db(), event))
        if (other.key != athlete) compare_->addItem(qt(other.name), QVariant::fromValue<qlonglong>(other.key));
}

void PerformanceGraph::fillStandards(QComboBox* box) const {
    box->addItem(qt(GetLocalString(15257, "(none)")), QString());
    for (const auto& file : LoadStandardFiles(session().db()))
        box->addItem(qt(file.stdFile + (file.descript.empty() ? "" : " - " + file.descript)), qt(file.stdFile));
    box->addItem(qt(GetLocalString(15258, "Multiple standards")), qt(kMultipleStandards));
}

bool PerformanceGraph::chooseEvent(const EventIdentity& identity) {
    const auto found = std::find(eventList_.begin(), eventList_.end(), identity);
    if (found == eventList_.end()) return false;
    events_->setCurrentIndex(static_cast<int>(found - eventList_.begin()));
    return true;
}

bool PerformanceGraph::compareWith(std::optional<std::int64_t> athlete) {
    const int at = compare_->findData(QVariant::fromValue<qlonglong>(athlete.value_or(0)));
    if (at < 0) return false;
    compare_->setCurrentIndex(at);
    return true;
}

void PerformanceGraph::redraw() {
    drawn_.clear();
    const auto athlete = athlete_();
    const auto event = chosenEvent();
    if (athlete && event) {
        std::vector<std::int64_t> keys{*athlete};
        if (const auto other = compare_->currentData().toLongLong(); other != 0) keys.push_back(other);
        const SeriesChoices choices{.relayLegs = relayLegs_->isChecked(),
                                    .standards = !standards_->currentData().toString().isEmpty(),
                                    .standardFile = utf8(standards_->currentData().toString())};
        runProcedure("frmGraph.LoadSeries", [&] {
            for (const auto key : keys)
                if (auto series = LoadPerformanceSeries(session().db(), key, *event, choices))
                    drawn_.push_back(std::move(*series));
            return true;
        });
    }
    QChart* chart = graph::performanceChart(drawn_);
    if (drawn_.empty()) chart->setTitle(qt(GetLocalString(15248, "No marks to draw")));
    for (QAbstractSeries* series : chart->series()) {
        auto* line = qobject_cast<QXYSeries*>(series);
        const auto athleteIndex = line ? graph::athleteOfMarks(*line) : std::nullopt;
        if (!athleteIndex) continue;
        connect(line, &QXYSeries::hovered, view_, [this, index = *athleteIndex](const QPointF& point, bool inside) {
            if (inside) QToolTip::showText(QCursor::pos(), tipAt(index, point), view_);
            else QToolTip::hideText();
        });
    }
    QChart* previous = view_->chart();
    view_->setChart(chart);
    delete previous;
    const bool any = !drawn_.empty() && !drawn_.front().performances.empty();
    save_->setEnabled(any);
    print_->setEnabled(any);
}

QString PerformanceGraph::tipAt(std::size_t athlete, const QPointF& point) const {
    if (athlete >= drawn_.size()) return {};
    const auto& series = drawn_[athlete];
    const auto* line = [&]() -> const QXYSeries* {
        for (QAbstractSeries* s : view_->chart()->series())
            if (auto* xy = qobject_cast<QXYSeries*>(s); xy && graph::athleteOfMarks(*xy) == athlete) return xy;
        return nullptr;
    }();
    const auto index = line ? graph::performanceAt(*line, point) : std::nullopt;
    if (!index || *index >= series.performances.size()) return {};
    return graph::performanceTip(series, series.performances[*index]);
}

bool PerformanceGraph::saveTo(const std::filesystem::path& file) {
    if (const auto failure = graph::saveChart(*view_, file, graph::chartFileOf(file))) {
        showMessage(*failure);
        return false;
    }
    return true;
}

void PerformanceGraph::save() {
    const auto event = chosenEvent();
    if (drawn_.empty() || !event) return;
    const std::string suggested = drawn_.front().athleteName + " " + event->name() + ".png";
    const auto file = chooseFileToSave(this, GetLocalString(15249, "Save the Graph"),
                                       GetLocalString(15250, "PNG picture (*.png);;SVG drawing (*.svg)"), suggested);
    if (file) saveTo(*file);
}

void PerformanceGraph::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        showMessage(GetLocalString(15251, "The graph could not be printed."));
        return;
    }
    // The chart as the screen lays it out, scaled to fill the page.
    view_->render(&painter, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()));
    painter.end();
}

}  // namespace sk::gui
