#include "gui/recording/athlete_results_tab.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

#include "core/app/session.h"
#include "core/domain/marks.h"
#include "core/i18n/local_string.h"
#include "gui/data_watch.h"
#include "gui/recording/event_results_window.h"
#include "gui/text.h"
#include "gui/window_host.h"

namespace sk::gui {
namespace {

constexpr int kResultRole = Qt::UserRole;

// A cell that sorts by number when it holds one.
QTableWidgetItem* item(const QString& text, std::optional<int> number = std::nullopt) {
    auto* cell = new QTableWidgetItem;
    if (number) cell->setData(Qt::DisplayRole, *number);
    else cell->setText(text);
    return cell;
}

QTableWidget* table(QWidget* parent) {
    const QStringList headers{qt(GetLocalString(13140, "Meet")),   qt(GetLocalString(13141, "Date")),
                              qt(GetLocalString(13142, "Event")),  qt(GetLocalString(13041, "Mark")),
                              qt(GetLocalString(13045, "Place")),  qt(GetLocalString(13046, "Points")),
                              qt(GetLocalString(13047, "Wind")),   qt(GetLocalString(13143, "Rank"))};
    auto* view = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    view->setHorizontalHeaderLabels(headers);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    return view;
}

void fill(QTableWidget* view, const std::vector<const AthleteResult*>& rows) {
    view->setSortingEnabled(false);
    view->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < view->rowCount(); ++row) {
        const AthleteResult& r = *rows[static_cast<std::size_t>(row)];
        auto* meet = item(qt(r.meetName));
        meet->setData(kResultRole, QVariant::fromValue<qlonglong>(r.result));
        const std::string event = r.kind == "N" ? r.event + GetLocalString(13144, " (relay leg)") : r.event;
        view->setItem(row, 0, meet);
        view->setItem(row, 1, item(qt(r.date)));
        view->setItem(row, 2, item(qt(event)));
        view->setItem(row, 3, item(qt(r.mark)));
        view->setItem(row, 4, r.place > 0 ? item({}, r.place) : item({}));
        view->setItem(row, 5, item(r.points != 0 ? qt(FormatPoints(r.points)) : QString()));
        view->setItem(row, 6, item(qt(r.wind)));
        view->setItem(row, 7, r.rank > 0 && r.kind != "G" ? item({}, r.rank) : item({}));
    }
    view->setSortingEnabled(true);
}

}  // namespace

AthleteResultsTab::AthleteResultsTab(std::function<std::optional<std::int64_t>()> athlete, QWidget* parent)
    : QWidget(parent), athlete_(std::move(athlete)), results_(table(this)), goals_(table(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(results_, 3);
    layout->addWidget(new QLabel(qt(GetLocalString(13145, "Goals")), this));
    layout->addWidget(goals_, 1);
    connect(results_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openResult(row); });
    watchTables(this, {"RESULT", "MEET", "MTEVENT"}, [this] { reload(); });
    reload();
}

void AthleteResultsTab::reload() {
    const auto key = athlete_();
    const auto all = key ? loadAthleteResults(session().db(), *key) : std::vector<AthleteResult>{};
    std::vector<const AthleteResult*> results, goals;
    for (const auto& r : all) (r.kind == "G" ? goals : results).push_back(&r);
    fill(results_, results);
    fill(goals_, goals);
}

QWidget* AthleteResultsTab::openResult(int row) {
    const auto* cell = results_->item(row, 0);
    if (!cell) return nullptr;
    auto st = session().db().query("SELECT MEET, MTEVENT, I_R FROM RESULT WHERE RESULT = ?",
                                   cell->data(kResultRole).toLongLong());
    if (!st.step() || st.int64(1) == 0) return nullptr;
    auto* window = new EventResultsWindow(st.int64(0), st.int64(1));
    if (const auto key = athlete_(); key && st.text(2) == "I") {
        const int shown = window->rowOf(*key);
        if (shown >= 0) window->grid()->setCurrentIndex(window->model()->index(shown, 2));
    }
    showWindow(window);
    return window;
}

}  // namespace sk::gui
