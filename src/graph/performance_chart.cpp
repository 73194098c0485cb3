#include "graph/performance_chart.h"

#include <QApplication>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QCategoryAxis>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "core/i18n/local_string.h"
#include "core/reports/output_file.h"
#include "core/util/date_text.h"
#include "render/report_fonts.h"

namespace sk::graph {
namespace {

const char* const kAthleteProperty = "skAthlete";

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The colours of the first, second, ... athlete; goals and standards take their own.
const std::vector<QColor>& athleteColours() {
    static const std::vector<QColor> colours{QColor(0x1f, 0x5f, 0xbf), QColor(0xd9, 0x5f, 0x0e), QColor(0x2c, 0x9c, 0x3c),
                                             QColor(0x7b, 0x3f, 0xa0)};
    return colours;
}
const QColor kGoalColour(0x2c, 0x9c, 0x3c);
const QColor kStandardColour(0xb0, 0x20, 0x30);

qreal msecsOf(Date date) {
    const auto ymd = QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                           static_cast<int>(static_cast<unsigned>(date.day())));
    return static_cast<qreal>(QDateTime(ymd, QTime(12, 0)).toMSecsSinceEpoch());
}

// The extent of everything drawn: dates across, plotted numbers up.
struct Extent {
    qreal firstDate = 0, lastDate = 0;
    double low = 0, high = 0;
    bool empty = true;

    void addValue(double value) {
        low = empty ? value : std::min(low, value);
        high = empty ? value : std::max(high, value);
        empty = false;
    }
};

Extent extentOf(const std::vector<PerformanceSeries>& all) {
    Extent extent;
    bool dated = false;
    for (const auto& series : all) {
        for (const auto& p : series.performances) {
            const qreal x = msecsOf(p.date);
            extent.firstDate = dated ? std::min(extent.firstDate, x) : x;
            extent.lastDate = dated ? std::max(extent.lastDate, x) : x;
            dated = true;
            extent.addValue(p.value);
        }
        for (const auto* lines : {&series.goals, &series.standards})
            for (const auto& line : *lines) extent.addValue(line.value);
    }
    if (!dated) extent.firstDate = extent.lastDate = msecsOf(today());
    // A little room around the marks, and a month at least across.
    constexpr qreal kDay = 24.0 * 3600 * 1000;
    const qreal pad = std::max((extent.lastDate - extent.firstDate) * 0.04, 15 * kDay);
    extent.firstDate -= pad;
    extent.lastDate += pad;
    // A single level gets a little room of its own.
    const double span = extent.high - extent.low;
    const double room = extent.empty ? 1.0 : span > 0 ? span * 0.08 : std::abs(extent.high) * 0.01 + 0.01;
    extent.low -= room;
    extent.high += room;
    return extent;
}

// A step of about an eighth of `span` that reads well: 1, 2 or 5 times a power of ten.
double niceStep(double span) {
    const double rough = span / 8;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (rough <= factor * power) return factor * power;
    return 10 * power;
}

// The marks' axis: times labelled as times are written ("1:05.30"), other marks as numbers.
QValueAxis* markAxis(const Extent& extent, MarkKind kind) {
    const double step = niceStep(extent.high - extent.low);
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(extent.low, extent.high);
    const int decimals = step >= 1 ? 0 : step >= 0.1 ? 1 : 2;
    for (double tick = std::ceil(extent.low / step) * step; tick <= extent.high; tick += step) {
        const QString label = kind == MarkKind::Time
                                  ? qt(FormatTime(std::llround(tick * 100), false))
                                  : QString::number(tick, 'f', decimals);
        axis->append(label, tick);
    }
    axis->setReverse(kind == MarkKind::Time);
    axis->setTitleText(qt(kind == MarkKind::Time      ? GetLocalString(15210, "Time (up is faster)")
                          : kind == MarkKind::Measure ? GetLocalString(15211, "Metres")
                                                      : GetLocalString(15212, "Points")));
    return axis;
}

template <typename Series>
Series* addSeries(QChart* chart, const QString& name, QAbstractAxis* across, QAbstractAxis* up) {
    auto* series = new Series;
    series->setName(name);
    chart->addSeries(series);
    series->attachAxis(across);
    series->attachAxis(up);
    return series;
}

QScatterSeries* addMarkers(QChart* chart, const QString& name, QAbstractAxis* across, QAbstractAxis* up,
                           QScatterSeries::MarkerShape shape, qreal size, const QColor& colour, bool hollow) {
    auto* markers = addSeries<QScatterSeries>(chart, name, across, up);
    markers->setMarkerShape(shape);
    markers->setMarkerSize(size);
    markers->setColor(hollow ? QColor(Qt::transparent) : colour);
    markers->setBorderColor(colour);
    markers->setPen(QPen(colour, 1.5));
    return markers;
}

void drawAthlete(QChart* chart, const PerformanceSeries& series, std::size_t index, QAbstractAxis* across,
                 QAbstractAxis* up, bool named) {
    const QColor colour = athleteColours()[index % athleteColours().size()];
    const QString who = named ? qt(series.athleteName) + QStringLiteral(": ") : QString();

    auto* marks = addSeries<QLineSeries>(chart, qt(series.athleteName), across, up);
    marks->setProperty(kAthleteProperty, static_cast<qulonglong>(index));
    marks->setPen(QPen(colour, 2));
    marks->setPointsVisible(true);
    for (const auto& p : series.performances) marks->append(msecsOf(p.date), p.value);

    // The personal best held from its first mark on, stepping at each improvement.
    auto* best = addSeries<QLineSeries>(chart, who + qt(GetLocalString(15213, "personal best")), across, up);
    best->setPen(QPen(colour.lighter(130), 1.5, Qt::DashLine));
    for (const auto& p : series.performances) {
        if (!p.newPersonalBest) continue;
        if (best->count() > 0) best->append(msecsOf(p.date), best->at(best->count() - 1).y());
        best->append(msecsOf(p.date), p.value);
    }
    if (best->count() > 0 && !series.performances.empty())
        best->append(msecsOf(series.performances.back().date), best->at(best->count() - 1).y());

    auto* seasonBests = addMarkers(chart, who + qt(GetLocalString(15214, "season best")), across, up,
                                   QScatterSeries::MarkerShapeStar, 16, colour, false);
    auto* aside = addMarkers(chart, who + qt(GetLocalString(15215, "wind aided or relay leg")), across, up,
                             QScatterSeries::MarkerShapeRectangle, 12, colour, true);
    for (const auto& p : series.performances) {
        if (p.seasonBest) seasonBests->append(msecsOf(p.date), p.value);
        if (!p.counts) aside->append(msecsOf(p.date), p.value);
    }
    for (auto* empty : std::vector<QXYSeries*>{best, seasonBests, aside})
        if (empty->count() == 0) {
            chart->removeSeries(empty);
            delete empty;
        }
}

// A goal or standard: a horizontal line across the dates, its label at its right end.
void drawLevel(QChart* chart, const TargetLine& level, const QColor& colour, const Extent& extent, QAbstractAxis* across,
               QAbstractAxis* up) {
    const QString label = qt(level.label) + QStringLiteral(" ") + qt(level.text);
    auto* line = addSeries<QLineSeries>(chart, label, across, up);
    line->setPen(QPen(colour, 1.5, Qt::DotLine));
    line->append(extent.firstDate, level.value);
    line->append(extent.lastDate, level.value);
    auto* text = new QGraphicsSimpleTextItem(label, chart);
    text->setBrush(colour);
    const auto place = [chart, line, text] {
        const QPointF end = chart->mapToPosition(line->at(1), line);
        text->setPos(end.x() - text->boundingRect().width() - 4, end.y() - text->boundingRect().height() - 1);
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    place();
}

}  // namespace

QChart* performanceChart(const std::vector<PerformanceSeries>& all) {
    auto* chart = new QChart;
    const Extent extent = extentOf(all);
    const MarkKind kind = all.empty() ? MarkKind::Time : all.front().kind;
    if (!all.empty()) chart->setTitle(qt(all.front().identity.name()));

    auto* across = new QDateTimeAxis;
    across->setFormat(QStringLiteral("MMM yyyy"));
    across->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(extent.firstDate)),
                     QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(extent.lastDate)));
    across->setTickCount(6);
    chart->addAxis(across, Qt::AlignBottom);
    auto* up = markAxis(extent, kind);
    chart->addAxis(up, Qt::AlignLeft);

    std::vector<std::pair<QString, double>> drawn;
    for (std::size_t i = 0; i < all.size(); ++i) {
        drawAthlete(chart, all[i], i, across, up, all.size() > 1);
        for (const auto& [lines, colour] : {std::pair{&all[i].goals, kGoalColour}, std::pair{&all[i].standards, kStandardColour}})
            for (TargetLine level : *lines) {
                // A second athlete's goal carries the name; a standard both share is drawn once.
                if (lines == &all[i].goals && all.size() > 1) level.label = all[i].athleteName + ": " + level.label;
                const std::pair key{qt(level.label), level.value};
                if (std::find(drawn.begin(), drawn.end(), key) != drawn.end()) continue;
                drawn.push_back(key);
                drawLevel(chart, level, colour, extent, across, up);
            }
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

std::optional<std::size_t> athleteOfMarks(const QXYSeries& line) {
    const QVariant index = line.property(kAthleteProperty);
    if (!index.isValid()) return std::nullopt;
    return static_cast<std::size_t>(index.toULongLong());
}

std::optional<std::size_t> performanceAt(const QXYSeries& line, const QPointF& point) {
    std::optional<std::size_t> nearest;
    double distance = 0;
    const auto points = line.points();
    for (qsizetype i = 0; i < points.size(); ++i) {
        // Dates are far larger numbers than marks: compare across in days.
        const double dx = (points[i].x() - point.x()) / (24.0 * 3600 * 1000);
        const double dy = points[i].y() - point.y();
        const double d = dx * dx + dy * dy;
        if (!nearest || d < distance) {
            nearest = static_cast<std::size_t>(i);
            distance = d;
        }
    }
    return nearest;
}

QString performanceTip(const PerformanceSeries& series, const Performance& p) {
    QStringList lines{qt(series.athleteName), qt(p.meetName), qt(mediumDateText(p.date)),
                      qt(GetLocalString(15216, "Mark: ") + p.text)};
    if (!p.wind.empty()) lines << qt(GetLocalString(15217, "Wind: ") + p.wind);
    if (p.windAided) lines << qt(GetLocalString(15218, "Wind aided: sets no best"));
    if (p.relayLeg) lines << qt(GetLocalString(15219, "Relay leg: sets no best"));
    if (p.newPersonalBest) lines << qt(GetLocalString(15220, "Personal best"));
    else if (p.tiesPersonalBest) lines << qt(GetLocalString(15221, "Equals the personal best"));
    if (p.seasonBest) lines << qt(GetLocalString(15222, "Season best, ") + seasonName(p.season));
    return lines.join(QLatin1Char('\n'));
}

ChartFile chartFileOf(const std::filesystem::path& file) {
    auto extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".svg" ? ChartFile::Svg : ChartFile::Png;
}

std::optional<std::string> saveChart(QChartView& view, const std::filesystem::path& file, ChartFile kind) {
    return reports::replaceFile(file, [&](const std::filesystem::path& work) {
        const QString name = QString::fromStdString(work.string());
        if (kind == ChartFile::Png) return view.grab().toImage().save(name, "PNG");
        QSvgGenerator svg;
        svg.setFileName(name);
        svg.setSize(view.size());
        svg.setViewBox(QRect(QPoint(0, 0), view.size()));
        svg.setTitle(view.chart()->title());
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        view.render(&painter);
        return painter.end();
    });
}

void ensureChartApplication() {
    render::ensureApplication([](int& argc, char** argv) -> QCoreApplication* { return new QApplication(argc, argv); });
}

}  // namespace sk::graph
