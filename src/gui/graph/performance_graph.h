#pragma once
// The performance graph of one athlete: the event chooser (the events the athlete has marks in),
// a second athlete to compare (those with marks in the same event), the standard file whose
// standards are drawn (the current one to start with), relay legs on request, the
// chart with tool tips over every mark, and Save as PNG or SVG and Print. The athlete window's
// Graph tab and Athletes > Performance Graph show it. Follows results stored elsewhere.

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/domain/performance_series.h"

class QCheckBox;
class QChartView;
class QComboBox;
class QPushButton;

namespace sk::gui {

class PerformanceGraph : public QWidget {
    Q_OBJECT
public:
    // `athlete` gives the athlete drawn (nothing for none, such as a new athlete). Nothing is read
    // until the first `reload` or showing.
    explicit PerformanceGraph(std::function<std::optional<std::int64_t>()> athlete, QWidget* parent = nullptr);

    // Reads the athlete's events and marks again, keeping the chosen event and comparison; while
    // the graph is hidden (a tab not chosen), once it is shown again.
    void reload();
    // Chooses an event of the athlete's (false when the athlete has no marks in it).
    bool chooseEvent(const EventIdentity& identity);
    // Chooses the athlete drawn beside the first (nothing for none).
    bool compareWith(std::optional<std::int64_t> athlete);
    // Writes the chart as the screen shows it; the kind follows the extension (.svg, else PNG).
    bool saveTo(const std::filesystem::path& file);

    QComboBox* eventBox() const { return events_; }
    QComboBox* compareBox() const { return compare_; }
    QComboBox* standardBox() const { return standards_; }
    QCheckBox* relayLegsBox() const { return relayLegs_; }
    QChartView* view() const { return view_; }
    const std::vector<PerformanceSeries>& drawn() const { return drawn_; }
    // The tool tip of the mark drawn nearest `point` (chart coordinates) on an athlete's line.
    QString tipAt(std::size_t athlete, const QPointF& point) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillEvents();
    void fillCompare();
    void fillStandards(QComboBox* box) const;
    void redraw();
    void save();
    void print();
    std::optional<EventIdentity> chosenEvent() const;

    std::function<std::optional<std::int64_t>()> athlete_;
    std::vector<EventIdentity> eventList_;
    std::vector<PerformanceSeries> drawn_;
    QComboBox* events_;
    QComboBox* compare_;
    QComboBox* standards_;
    QCheckBox* relayLegs_;
    QChartView* view_;
    QPushButton* save_;
    QPushButton* print_;
    bool stale_ = true;
};

}  // namespace sk::gui
