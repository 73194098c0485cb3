#include "gui/record/browser_model.h"

#include <QMimeData>

#include "gui/text.h"
#include "gui/widgets/date_text.h"

namespace sk::gui {
namespace {

QString cellText(const Value& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return qt(*text);
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return QString::number(*number);
    if (const auto* real = std::get_if<double>(&cell)) return QString::number(*real);
    return {};
}

std::int64_t cellNumber(const Value& cell) {
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return *number;
    if (const auto* real = std::get_if<double>(&cell)) return static_cast<std::int64_t>(*real);
    if (const auto* text = std::get_if<std::string>(&cell)) return qt(*text).toLongLong();
    return 0;
}

}  // namespace

QString BrowserModel::mimeType() { return QStringLiteral("application/x-stridekeeper-record"); }

std::optional<std::int64_t> BrowserModel::keyOf(const QMimeData* data) {
    if (!data || !data->hasFormat(mimeType())) return std::nullopt;
    bool ok = false;
    const auto key = data->data(mimeType()).toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(key) : std::nullopt;
}

BrowserModel::BrowserModel(std::vector<BrowserColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void BrowserModel::setRows(std::vector<BrowseRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

std::optional<int> BrowserModel::rowOf(std::int64_t key) const {
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r].key == key) return static_cast<int>(r);
    return std::nullopt;
}

int BrowserModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BrowserModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant BrowserModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto& row = rows_.at(static_cast<std::size_t>(index.row()));
    const auto& column = columns_.at(static_cast<std::size_t>(index.column()));
    const auto c = static_cast<std::size_t>(index.column());
    const Value cell = c < row.cells.size() ? row.cells[c] : Value{};
    switch (role) {
    case Qt::DisplayRole:
        return shown(column, cell);
    case SortRole:
        return sortValue(column, cell);
    case Qt::TextAlignmentRole:
        return column.kind == CellKind::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QString BrowserModel::shown(const BrowserColumn& column, const Value& cell) const {
    if (column.show) return column.show(cell);
    switch (column.kind) {
    case CellKind::Date: {
        const auto* text = std::get_if<std::string>(&cell);
        return text ? dateText(parseIsoDate(*text)) : QString();
    }
    case CellKind::Flag:
        return cellNumber(cell) != 0 ? QStringLiteral("\u2713") : QString();
    case CellKind::Text:
    case CellKind::Number:
        break;
    }
    return cellText(cell);
}

QVariant BrowserModel::sortValue(const BrowserColumn& column, const Value& cell) const {
    switch (column.kind) {
    case CellKind::Number:
    case CellKind::Flag:
        return QVariant::fromValue<qlonglong>(cellNumber(cell));
    case CellKind::Date:
        return cellText(cell);  // ISO dates sort as text in calendar order
    case CellKind::Text:
        break;
    }
    return shown(column, cell).toCaseFolded();
}

QVariant BrowserModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return columns_.at(static_cast<std::size_t>(section)).caption;
}

Qt::ItemFlags BrowserModel::flags(const QModelIndex& index) const {
    auto flags = QAbstractTableModel::flags(index);
    if (draggable_ && index.isValid()) flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

QStringList BrowserModel::mimeTypes() const { return {mimeType()}; }

QMimeData* BrowserModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    data->setData(mimeType(), QByteArray::number(static_cast<qlonglong>(keyAt(indexes.first().row()))));
    return data;
}

}  // namespace sk::gui
