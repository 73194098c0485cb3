#pragma once
// The performance graph as a Qt chart: for each athlete the marks as points joined in date order,
// the personal-best steps and the season-best markers; the goals and standards as labelled
// horizontal lines; a date axis below and the marks' axis at the left, turned over for times so
// that up is always better. The desktop program shows it in a chart view, the command line paints
// it offscreen; both save it through `saveChart`.

#include <QString>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/domain/performance_series.h"

class QChart;
class QChartView;
class QPointF;
class QXYSeries;

namespace sk::graph {

// A new chart of the series, the first athlete's event in the title. The chart keeps no pointer
// into `series`.
QChart* performanceChart(const std::vector<PerformanceSeries>& series);

// Which athlete's marks a series of the chart draws (its index in the series given), for the marks
// line of each athlete; nothing for the other lines.
std::optional<std::size_t> athleteOfMarks(const QXYSeries& line);
// The index of the drawn point nearest `point` on a marks line: the performance it stands for.
std::optional<std::size_t> performanceAt(const QXYSeries& line, const QPointF& point);
// What a point's tool tip says: athlete, meet, date, the mark as printed, the wind.
QString performanceTip(const PerformanceSeries& series, const Performance& performance);

enum class ChartFile { Png, Svg };
// The kind a file name asks for by its extension (".svg" or else PNG).
ChartFile chartFileOf(const std::filesystem::path& file);

// Writes the chart as the view shows it, at the view's size, whole or not at all. Gives the
// message to show when the file could not be written.
std::optional<std::string> saveChart(QChartView& view, const std::filesystem::path& file, ChartFile kind);

// The application object the charts need (widgets, offscreen when there is no display), made once
// for a program that has none, such as the command line.
void ensureChartApplication();

}  // namespace sk::graph
