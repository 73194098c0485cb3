#include "gui/record/record_browser.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/i18n/local_string.h"
#include "gui/data_watch.h"
#include "gui/text.h"
#include "gui/window_host.h"
#include "gui/window_places.h"

namespace sk::gui {
namespace {

// The list: a drop of a row onto another row is handed to the browser instead of moving data.
class BrowserView : public QTableView {
public:
    std::function<void(std::int64_t source, std::int64_t target)> onDrop;
    std::function<std::int64_t(const QModelIndex&)> keyOf;

protected:
    void dropEvent(QDropEvent* event) override {
        const auto source = BrowserModel::keyOf(event->mimeData());
        const QModelIndex target = indexAt(event->position().toPoint());
        if (!source || !target.isValid()) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        const std::int64_t targetKey = keyOf(target);
        if (targetKey != *source && onDrop) onDrop(*source, targetKey);
    }
};

}  // namespace

RecordBrowser::RecordBrowser(std::vector<BrowserColumn> columns, Loader loader, QWidget* parent)
    : QWidget(parent),
      loader_(std::move(loader)),
      model_(new BrowserModel(std::move(columns), this)),
      proxy_(new QSortFilterProxyModel(this)),
      search_(new QLineEdit(this)),
      count_(new QLabel(this)),
      layout_(new QVBoxLayout(this)),
      buttons_(new QHBoxLayout) {
    proxy_->setSourceModel(model_);
    proxy_->setSortRole(BrowserModel::SortRole);
    proxy_->setFilterKeyColumn(-1);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);

    auto* view = new BrowserView;
    view->keyOf = [this](const QModelIndex& index) { return model_->keyAt(proxy_->mapToSource(index).row()); };
    view->onDrop = [this](std::int64_t source, std::int64_t target) { emit rowDropped(source, target); };
    view_ = view;
    view_->setModel(proxy_);
    view_->setSortingEnabled(true);
    view_->sortByColumn(-1, Qt::AscendingOrder);  // the loader's order until a column is clicked
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    connect(view_, &QTableView::doubleClicked, this, [this] { openCurrent(); });

    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(qt(GetLocalString(11500, "Find:")), this);
    searchLabel->setBuddy(search_);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(count_);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        proxy_->setFilterFixedString(text.trimmed());
        showCount();
    });

    auto* add = new QPushButton(qt(GetLocalString(11501, "&Add")), this);
    auto* open = new QPushButton(qt(GetLocalString(11502, "&Open")), this);
    close_ = new QPushButton(qt(GetLocalString(11503, "Close")), this);
    connect(add, &QPushButton::clicked, this, &RecordBrowser::addRequested);
    connect(open, &QPushButton::clicked, this, [this] { openCurrent(); });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    buttons_->addWidget(add);
    buttons_->addWidget(open);
    buttons_->addStretch(1);
    buttons_->addWidget(close_);

    layout_->addLayout(searchRow);
    layout_->addWidget(view_, 1);
    layout_->addLayout(buttons_);
    setFocusProxy(search_);
}

void RecordBrowser::reload() {
    const auto selected = currentKey();
    model_->setRows(loader_());
    view_->resizeColumnsToContents();
    if (!selected || !selectKey(*selected)) view_->selectRow(0);
    showCount();
}

void RecordBrowser::setFilterBar(QWidget* bar) { layout_->insertWidget(0, bar); }

void RecordBrowser::setMerging(Merge merge) {
    const bool enabled = static_cast<bool>(merge);
    model_->setDraggable(enabled);
    view_->setDragEnabled(enabled);
    view_->setAcceptDrops(enabled);
    view_->viewport()->setAcceptDrops(enabled);
    view_->setDropIndicatorShown(enabled);
    view_->setDragDropMode(enabled ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    view_->setDefaultDropAction(Qt::CopyAction);
    disconnect(this, &RecordBrowser::rowDropped, this, nullptr);
    view_->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    if (!enabled) return;
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!view_->indexAt(at).isValid()) return;
        QMenu menu(this);
        connect(menu.addAction(qt(GetLocalString(15404, "Merge into..."))), &QAction::triggered, this,
                &RecordBrowser::mergeSelectedInto);
        menu.exec(view_->viewport()->mapToGlobal(at));
    });
    connect(this, &RecordBrowser::rowDropped, this, [this, merge](qint64 source, qint64 target) {
        if (!merge(source, target)) return;
        reload();
        selectKey(target);
    });
}

void RecordBrowser::mergeSelectedInto() {
    const auto source = currentKey();
    if (!source) return;
    // The other rows as the list shows them (every column, so that look-alikes differ), in its order.
    QStringList names;
    std::vector<std::int64_t> keys;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        const std::int64_t key = keyAtVisibleRow(row);
        if (key == *source) continue;
        QStringList cells;
        for (int column = 0; column < proxy_->columnCount(); ++column)
            if (const QString cell = proxy_->index(row, column).data().toString(); !cell.isEmpty()) cells << cell;
        names << cells.join(QStringLiteral(", "));
        keys.push_back(key);
    }
    if (keys.empty()) return;
    bool chosen = false;
    const QString target = QInputDialog::getItem(this, qt(GetLocalString(15405, "Merge into")),
                                                 qt(GetLocalString(15406, "Merge the selected record into:")), names, 0,
                                                 false, &chosen);
    if (!chosen) return;
    emit rowDropped(*source, keys[static_cast<std::size_t>(names.indexOf(target))]);
}

void RecordBrowser::reloadOn(std::vector<std::string> tables) {
    watchTables(this, std::move(tables), [this] { reload(); });
}

void RecordBrowser::trackWindow(RecordWindow* window, Reopener reopener) { showWindow(window, std::move(reopener)); }

QPushButton* RecordBrowser::addButton(const QString& caption) {
    auto* button = new QPushButton(caption, this);
    buttons_->insertWidget(buttons_->count() - 1, button);
    return button;
}

bool RecordBrowser::standsAlone() const { return isWindow() || qobject_cast<QMdiSubWindow*>(parentWidget()); }

std::optional<std::int64_t> RecordBrowser::currentKey() const {
    const QModelIndex index = view_->currentIndex();
    if (!index.isValid()) return std::nullopt;
    return model_->keyAt(proxy_->mapToSource(index).row());
}

bool RecordBrowser::selectKey(std::int64_t key) {
    const auto row = model_->rowOf(key);
    if (!row) return false;
    const QModelIndex index = proxy_->mapFromSource(model_->index(*row, 0));
    if (!index.isValid()) return false;
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    return true;
}

void RecordBrowser::setSearchText(const QString& text) { search_->setText(text); }

int RecordBrowser::visibleRows() const { return proxy_->rowCount(); }

std::int64_t RecordBrowser::keyAtVisibleRow(int row) const {
    return model_->keyAt(proxy_->mapToSource(proxy_->index(row, 0)).row());
}

void RecordBrowser::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (widthsKept_) return;
    widthsKept_ = true;
    // A list inside another window (codes, favourites, a meet's events) is closed with that window.
    close_->setVisible(standsAlone());
    // The columns fit their texts until the person sets their widths, which the list then keeps
    // (under the kind of list, known once it is built).
    view_->resizeColumnsToContents();
    keepColumnWidths(view_->horizontalHeader(), this);
}

void RecordBrowser::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::New)) {
        emit addRequested();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openCurrent();
        return;
    case Qt::Key_Escape:
        // A list inside a record window (codes, favourites) leaves Escape to that window.
        if (!standsAlone()) break;
        close();
        return;
    case Qt::Key_Down:
        if (search_->hasFocus()) {
            view_->setFocus();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void RecordBrowser::openCurrent() {
    if (const auto key = currentKey()) emit openRequested(*key);
}

void RecordBrowser::showCount() {
    count_->setText(qt(GetLocalString(11504, "Records: ")) + QString::number(proxy_->rowCount()));
}

}  // namespace sk::gui
