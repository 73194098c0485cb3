#pragma once
// A browser: the rows of one kind of record in a searchable, sortable list. The person finds a
// row by typing part of any cell, sorts by clicking a column, and opens a row with Enter or a
// double click. A filter bar above the list narrows what the loader reads (the window reloads
// when its filter changes); rows may be dragged onto other rows (merging duplicates).
//
//   auto* browser = new RecordBrowser(columns, [&] { return browseTeams(db); });
//   connect(browser, &RecordBrowser::openRequested, ...);

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/record/browser_model.h"
#include "gui/record/record_window.h"
#include "gui/window_host.h"

class QLineEdit;
class QLabel;
class QHBoxLayout;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QVBoxLayout;

namespace sk::gui {

class RecordBrowser : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<std::vector<BrowseRow>()>;

    using Merge = std::function<bool(std::int64_t source, std::int64_t target)>;

    // The rows are read by the first reload().
    RecordBrowser(std::vector<BrowserColumn> columns, Loader loader, QWidget* parent = nullptr);

    void setLoader(Loader loader) { loader_ = std::move(loader); }
    // Reads the rows again, keeping the selected record when it is still listed.
    void reload();
    // Reads the rows again after every change of one of `tables` (data_watch.h).
    void reloadOn(std::vector<std::string> tables);
    // Places the widgets that set the loader's filter above the list.
    void setFilterBar(QWidget* bar);
    // Lets rows be dragged onto other rows: a drop emits rowDropped and runs `merge`; when the
    // merge ran, the list is read again with the target selected. The rows' context menu offers
    // the same as "Merge into...".
    void setMerging(Merge merge);
    // "Merge into...": the selected row is merged into the row the person chooses from the list.
    void mergeSelectedInto();
    // Adds a command button before Close.
    QPushButton* addButton(const QString& caption);

    std::optional<std::int64_t> currentKey() const;
    bool selectKey(std::int64_t key);
    void setSearchText(const QString& text);
    // The rows the search leaves visible, and the key of one of them in the shown order.
    int visibleRows() const;
    std::int64_t keyAtVisibleRow(int row) const;

    // Shows a record window opened from this list.
    // `build(key)` makes the same kind of window again (after a change of language).
    template <typename Window, typename Build>
    Window* track(Window* window, Build build) {
        trackWindow(window, reopenedOver(window, build));
        return window;
    }

    QTableView* view() const { return view_; }
    QLineEdit* searchBox() const { return search_; }

signals:
    void openRequested(qint64 key);
    void addRequested();
    void rowDropped(qint64 source, qint64 target);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void trackWindow(RecordWindow* window, Reopener reopener);
    void openCurrent();
    void showCount();
    // A window of its own or in the work area, rather than a part of another window.
    bool standsAlone() const;

    Loader loader_;
    BrowserModel* model_;
    QSortFilterProxyModel* proxy_;
    QTableView* view_;
    QLineEdit* search_;
    QLabel* count_;
    QVBoxLayout* layout_;
    QHBoxLayout* buttons_;
    QPushButton* close_ = nullptr;
    bool widthsKept_ = false;
};

}  // namespace sk::gui
