#pragma once
// The grid that results and entries are typed into, one cell at a time. Each column names what
// a row shows in it and, when the column takes input, the store operation a typed value goes
// through; a refused value keeps the cell in edit with what was typed. Keys: typing starts an
// edit, Enter commits and moves down, Tab commits and moves right, Escape cancels the edit,
// Ctrl+V pastes a column of values down from the current cell. A click on another cell, Up or
// Down commits as Enter does, and stays in the cell after a refusal.
//
// Screens extend a grid without rewriting it: a column's `colour` paints its cells, and
// `addRowCommand` puts a command on the rows' context menu.

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

class QLineEdit;

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sk::gui {

struct GridColumn {
    QString name;    // stable name screens find the column by ("mark", "place", ...)
    QString header;
    std::function<QString(int row)> text;
    // Stores a typed value for the row; false after a refusal (already shown). Empty: read-only.
    std::function<bool(int row, const QString& typed)> store{};
    std::function<std::optional<QColor>(int row)> colour{};
};

// A whole number from 0 to `maximum` typed in a cell (an empty cell is 0); nothing after showing
// `refusal`.
std::optional<int> typedWholeNumber(const QString& typed, int maximum, const std::string& refusal);

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(std::vector<GridColumn> columns);
    // A screen whose columns reach into its own members calls this first in its destructor: the
    // view, destroyed later with the screen's children, must find no column to ask.
    void dropColumns() { setColumns({}); }
    GridColumn* column(const QString& name);
    int columnIndex(const QString& name) const;

    // The rows are the screen's; after it changed them it tells the grid.
    void resetRows(int count);
    void rowChanged(int row);
    void rowsAppended(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Runs the column's store operation; the row is shown again when it succeeded.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    std::vector<GridColumn> columns_;
    int rows_ = 0;
};

class RecordingGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordingGrid(GridModel* model, QWidget* parent = nullptr);

    GridModel* gridModel() const { return model_; }
    bool isEditing() const { return state() == EditingState; }
    // The editor of the cell being edited, or nullptr. Editors closed earlier stay the viewport's
    // hidden children until control is back in the event loop: this is never one of them.
    QLineEdit* openEditor() const;
    // Stores what the open editor holds when it changed the cell; after a refusal (shown) the editor
    // stays open with the typed text selected and this gives false.
    bool commitOpenEditor();

    // A command of the rows' context menu, offered on the rows `applies` accepts.
    void addRowCommand(std::function<QString(int row)> caption, std::function<bool(int row)> applies,
                       std::function<void(int row)> run);
    // The commands offered on a row, as the context menu shows them.
    QStringList rowCommands(int row) const;
    void runRowCommand(int row, const QString& caption);

    // Stores one value a line, down the current column from the current row, each through the
    // column's store operation; stops at the first refusal. Gives the number stored.
    int pasteColumn(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct RowCommand {
        std::function<QString(int)> caption;
        std::function<bool(int)> applies;
        std::function<void(int)> run;
    };
    void moveDown();
    // Before the current cell changes under an open editor: stores what it holds, as Enter does,
    // and closes it; false after a refusal, when it stays open.
    bool leaveOpenEditor();

    GridModel* model_;
    std::vector<RowCommand> commands_;
};

}  // namespace sk::gui
