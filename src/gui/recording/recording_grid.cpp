#include "gui/recording/recording_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include "core/app/ui.h"

namespace sk::gui {
namespace {

// Commits on Enter and Tab itself, so that a refused value leaves the editor open with what was
// typed (a click on another cell does the same, in the grid's mouse press). Losing the focus to a
// message box commits nothing.
class KeepOnRefusalDelegate : public QStyledItemDelegate {
public:
    KeepOnRefusalDelegate(RecordingGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Reached when the current cell changes under an open editor: an unchanged text stores nothing.
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && line->text() != index.data(Qt::EditRole).toString()) model->setData(index, line->text());
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (!editor) return QStyledItemDelegate::eventFilter(object, event);
        if (event->type() == QEvent::FocusOut) return false;
        if (event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (!enter && !tab) return QStyledItemDelegate::eventFilter(object, event);
        const QModelIndex index = grid_->currentIndex();
        if (!grid_->commitOpenEditor()) return true;
        if (tab) {
            emit closeEditor(editor, key == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
            return true;
        }
        emit closeEditor(editor, NoHint);
        const QModelIndex below = index.sibling(index.row() + 1, index.column());
        if (below.isValid()) grid_->setCurrentIndex(below);
        return true;
    }

private:
    RecordingGrid* grid_;
};

}  // namespace

std::optional<int> typedWholeNumber(const QString& typed, int maximum, const std::string& refusal) {
    if (typed.isEmpty()) return 0;
    bool ok = false;
    const int value = typed.toInt(&ok);
    if (ok && value >= 0 && value <= maximum) return value;
    showMessage(refusal);
    return std::nullopt;
}

void GridModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

GridColumn* GridModel::column(const QString& name) {
    const int index = columnIndex(name);
    return index < 0 ? nullptr : &columns_[static_cast<std::size_t>(index)];
}

int GridModel::columnIndex(const QString& name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == name) return static_cast<int>(i);
    return -1;
}

void GridModel::resetRows(int count) {
    beginResetModel();
    rows_ = count;
    endResetModel();
}

void GridModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::rowsAppended(int count) {
    beginInsertRows({}, rows_, rows_ + count - 1);
    rows_ += count;
    endInsertRows();
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto& column = columns_[static_cast<std::size_t>(index.column())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) return column.text(index.row());
    if (role == Qt::BackgroundRole && column.colour)
        if (const auto colour = column.colour(index.row())) return *colour;
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return columns_[static_cast<std::size_t>(section)].header;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    auto flags = QAbstractTableModel::flags(index);
    if (index.isValid() && columns_[static_cast<std::size_t>(index.column())].store) flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const auto& column = columns_[static_cast<std::size_t>(index.column())];
    if (!column.store || !column.store(index.row(), value.toString().trimmed())) return false;
    rowChanged(index.row());
    return true;
}

RecordingGrid::RecordingGrid(GridModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(model);
    setItemDelegate(new KeepOnRefusalDelegate(this));
    setEditTriggers(AnyKeyPressed | DoubleClicked | EditKeyPressed);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(true);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

QLineEdit* RecordingGrid::openEditor() const {
    return isEditing() ? qobject_cast<QLineEdit*>(indexWidget(currentIndex())) : nullptr;
}

bool RecordingGrid::commitOpenEditor() {
    QLineEdit* editor = openEditor();
    if (!editor) return true;
    const QModelIndex index = currentIndex();
    if (editor->text() == index.data(Qt::EditRole).toString() || model_->setData(index, editor->text())) return true;
    editor->setFocus();
    editor->selectAll();
    return false;
}

void RecordingGrid::addRowCommand(std::function<QString(int)> caption, std::function<bool(int)> applies,
                                  std::function<void(int)> run) {
    commands_.push_back({std::move(caption), std::move(applies), std::move(run)});
}

QStringList RecordingGrid::rowCommands(int row) const {
    QStringList captions;
    for (const auto& command : commands_)
        if (command.applies(row)) captions << command.caption(row);
    return captions;
}

void RecordingGrid::runRowCommand(int row, const QString& caption) {
    for (const auto& command : commands_)
        if (command.applies(row) && command.caption(row) == caption) return command.run(row);
}

int RecordingGrid::pasteColumn(const QString& text) {
    const QModelIndex start = currentIndex();
    if (!start.isValid()) return 0;
    QStringList values = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!values.isEmpty() && values.back().trimmed().isEmpty()) values.removeLast();
    int stored = 0;
    for (const QString& value : values) {
        const QModelIndex cell = start.sibling(start.row() + stored, start.column());
        // A spreadsheet row copied whole brings its other columns after a tab: the first is this cell's.
        if (!cell.isValid() || !model_->setData(cell, value.section(QLatin1Char('\t'), 0, 0))) break;
        setCurrentIndex(cell);
        ++stored;
    }
    return stored;
}

void RecordingGrid::moveDown() {
    const QModelIndex below = currentIndex().sibling(currentIndex().row() + 1, currentIndex().column());
    if (below.isValid()) setCurrentIndex(below);
}

void RecordingGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isEditing()) {
        pasteColumn(QApplication::clipboard()->text());
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isEditing()) {
        moveDown();
        return;
    }
    // Up and Down, which the line editor leaves to the grid, move to another cell as a click does.
    const bool vertical = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                          event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (vertical && !leaveOpenEditor()) return;
    QTableView::keyPressEvent(event);
}

bool RecordingGrid::leaveOpenEditor() {
    QLineEdit* editor = openEditor();
    if (!editor) return true;
    if (!commitOpenEditor()) return false;  // refused: the cell stays in edit with what was typed
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void RecordingGrid::mousePressEvent(QMouseEvent* event) {
    if (indexAt(event->position().toPoint()) != currentIndex() && !leaveOpenEditor()) return;
    QTableView::mousePressEvent(event);
}

void RecordingGrid::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) return;
    setCurrentIndex(index);
    const QStringList captions = rowCommands(index.row());
    if (captions.isEmpty()) return;
    QMenu menu(this);
    for (const QString& caption : captions) menu.addAction(caption);
    if (const QAction* chosen = menu.exec(event->globalPos())) runRowCommand(index.row(), chosen->text());
}

}  // namespace sk::gui
