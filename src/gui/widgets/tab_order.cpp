#include "gui/widgets/tab_order.h"

#include <QAbstractButton>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace sk::gui {
namespace {

void collect(QWidget* widget, std::vector<QWidget*>& chain);

void collect(QLayout* layout, std::vector<QWidget*>& chain) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) collect(widget, chain);
        else if (QLayout* inner = item->layout()) collect(inner, chain);
    }
}

// A widget with a layout holds fields of its own (a group box, a date with its calendar button);
// one without is a field itself when Tab may reach it.
void collect(QWidget* widget, std::vector<QWidget*>& chain) {
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        chain.push_back(tabs->tabBar());
        for (int page = 0; page < tabs->count(); ++page) collect(tabs->widget(page), chain);
    } else if (QLayout* layout = widget->layout()) {
        collect(layout, chain);
    } else if (widget->focusPolicy() & Qt::TabFocus) {
        chain.push_back(widget);
    }
}

}  // namespace

QWidget* firstField(QWidget* root) {
    std::vector<QWidget*> chain;
    collect(root, chain);
    for (QWidget* widget : chain)
        if (widget->isEnabled() && widget->isVisibleTo(root) && !qobject_cast<QTabBar*>(widget) &&
            !qobject_cast<QAbstractButton*>(widget))
            return widget;
    return nullptr;
}

void orderTabsAsLaidOut(QWidget* root) {
    std::vector<QWidget*> chain;
    collect(root, chain);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace sk::gui
