#include "gui/window_host.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace sk::gui {
namespace {

QPointer<QMdiArea>& area() {
    static QPointer<QMdiArea> current;
    return current;
}

}  // namespace

void setWindowArea(QMdiArea* workArea) { area() = workArea; }

void showWindow(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (area()) {
        QMdiSubWindow* frame = area()->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself (Close, Escape) takes its frame along.
        QObject::connect(window, &QObject::destroyed, frame, &QObject::deleteLater);
        frame->show();
        area()->setActiveSubWindow(frame);
    } else {
        window->show();
        window->activateWindow();
    }
    window->setFocus();
}

}  // namespace sk::gui
