#pragma once
// Drags a row of a browser over its list and drops it onto another row: the events a mouse drag
// delivers.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>

#include <memory>

#include "gui/record/record_browser.h"

namespace sk::test {

inline void dropRow(gui::RecordBrowser& browser, int sourceRow, int targetRow) {
    QTableView* view = browser.view();
    std::unique_ptr<QMimeData> data(view->model()->mimeData({view->model()->index(sourceRow, 0)}));
    const QPoint at = view->visualRect(view->model()->index(targetRow, 1)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
}

// The visible row of the browser that shows the record `key`; -1 when none does.
inline int rowOfKey(const gui::RecordBrowser& browser, std::int64_t key) {
    for (int row = 0; row < browser.visibleRows(); ++row)
        if (browser.keyAtVisibleRow(row) == key) return row;
    return -1;
}

}  // namespace sk::test
