#include "gui/window_places.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

#include "core/app/settings.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

constexpr std::string_view kSection = "Windows";

// Follows a frame's moves and resizes, and writes its last place once, when its window goes.
class PlaceKeeper : public QObject {
public:
    PlaceKeeper(QMdiSubWindow* frame, QString key) : QObject(frame), key_(std::move(key)), place_(frame->geometry()) {
        frame->installEventFilter(this);
    }
    ~PlaceKeeper() override {
        const QByteArray text = QStringLiteral("%1 %2 %3 %4")
                                    .arg(place_.x())
                                    .arg(place_.y())
                                    .arg(place_.width())
                                    .arg(place_.height())
                                    .toLatin1();
        savePlace(key_, text);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            auto* frame = static_cast<QWidget*>(watched);
            if (!frame->isMinimized() && !frame->isMaximized()) place_ = frame->geometry();
        }
        return false;
    }

private:
    QString key_;
    QRect place_;
};

// The widths of a list's columns as the settings keep them: "120 80 64".
QByteArray widthsText(const QHeaderView* header) {
    QByteArrayList widths;
    for (int column = 0; column < header->count(); ++column) widths << QByteArray::number(header->sectionSize(column));
    return widths.join(' ');
}

// Follows a list's column widths, and writes the last ones once, when the list goes.
class WidthKeeper : public QObject {
public:
    WidthKeeper(QHeaderView* header, QString key) : QObject(header), key_(std::move(key)) {
        connect(header, &QHeaderView::sectionResized, this, [this, header] { widths_ = widthsText(header); });
    }
    ~WidthKeeper() override {
        if (!widths_.isEmpty()) savePlace(key_, widths_);
    }

private:
    QString key_;
    QByteArray widths_;
};

std::optional<QRect> readRect(const QByteArray& text) {
    const auto parts = text.split(' ');
    if (parts.size() != 4) return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (values[2] < 50 || values[3] < 50) return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

}  // namespace

QString windowKind(const QWidget* window) { return QString::fromLatin1(window->metaObject()->className()); }

std::optional<QByteArray> savedPlace(const QString& key) {
    const auto text = userSettings().text(kSection, utf8(key));
    if (!text || text->empty()) return std::nullopt;
    return QByteArray::fromStdString(*text);
}

void savePlace(const QString& key, const QByteArray& place) { userSettings().set(kSection, utf8(key), place.toStdString()); }

void keepPlace(QMdiSubWindow* frame, QWidget* window) {
    const QString key = windowKind(window);
    const auto saved = savedPlace(key);
    const auto rect = saved ? readRect(*saved) : std::nullopt;
    const QWidget* area = frame->parentWidget();
    if (rect && (!area || area->rect().contains(rect->topLeft()))) {
        frame->setGeometry(*rect);
    } else {
        // A first opening shows the whole content, and a list a good part of its rows, where the
        // work area allows it.
        QSize size = frame->sizeHint().expandedTo(frame->minimumSizeHint());
        if (area && !area->size().isEmpty()) {
            if (window->findChild<QAbstractItemView*>())
                size = size.expandedTo(QSize(area->width() * 3 / 4, area->height() * 3 / 4));
            size = size.boundedTo(area->size());
            // Cascaded below the windows already open, but never past the work area's edges.
            const auto open = area->findChildren<QMdiSubWindow*>(Qt::FindDirectChildrenOnly).size();
            const int offset = 24 * static_cast<int>((open - 1) % 8);
            frame->move(std::max(0, std::min(offset, area->width() - size.width())),
                        std::max(0, std::min(offset, area->height() - size.height())));
        }
        frame->resize(size);
    }
    new PlaceKeeper(frame, key);
}

void keepColumnWidths(QHeaderView* header, const QWidget* owner) {
    const QString key = windowKind(owner) + QStringLiteral("/columns");
    // Widths only, and only while the list has the columns they were kept for.
    if (const auto saved = savedPlace(key)) {
        const auto widths = saved->split(' ');
        if (widths.size() == header->count())
            for (int column = 0; column < header->count(); ++column)
                if (const int width = widths[column].toInt(); width > 0) header->resizeSection(column, width);
    }
    new WidthKeeper(header, key);
}

}  // namespace sk::gui
