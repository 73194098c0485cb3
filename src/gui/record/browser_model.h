#pragma once
// The rows of a browser as a Qt table model: each column shows its cells as text and sorts them
// by their stored value (numbers as numbers, dates in calendar order, texts without regard to
// case). Rows can be dragged: the drag carries the row's record key.

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <vector>

#include "core/screens/browse_lists.h"

class QMimeData;

namespace sk::gui {

enum class CellKind { Text, Number, Date, Flag };

struct BrowserColumn {
    QString caption;
    CellKind kind = CellKind::Text;
    // How a cell is shown, when not as its kind shows it (a code letter as a word).
    std::function<QString(const Value&)> show = {};
};

class BrowserModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role that holds the value a column sorts by.
    static constexpr int SortRole = Qt::UserRole;
    // The mime type of a dragged row.
    static QString mimeType();
    // The record key a drag carries; nothing for data of another kind.
    static std::optional<std::int64_t> keyOf(const QMimeData* data);

    BrowserModel(std::vector<BrowserColumn> columns, QObject* parent = nullptr);

    void setRows(std::vector<BrowseRow> rows);
    void setDraggable(bool draggable) { draggable_ = draggable; }
    std::int64_t keyAt(int row) const { return rows_.at(static_cast<std::size_t>(row)).key; }
    std::optional<int> rowOf(std::int64_t key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

private:
    QString shown(const BrowserColumn& column, const Value& cell) const;
    QVariant sortValue(const BrowserColumn& column, const Value& cell) const;

    std::vector<BrowserColumn> columns_;
    std::vector<BrowseRow> rows_;
    bool draggable_ = false;
};

}  // namespace sk::gui
