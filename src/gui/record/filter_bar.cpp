#include "gui/record/filter_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <vector>

#include "core/screens/favorites.h"
#include "gui/record/form.h"
#include "gui/text.h"

namespace sk::gui {

QWidget* filterBar(std::initializer_list<std::pair<QString, QWidget*>> fields) {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [caption, field] : fields) {
        if (!caption.isEmpty()) {
            auto* label = new QLabel(caption, bar);
            label->setBuddy(field);
            layout->addWidget(label);
        }
        layout->addWidget(field);
    }
    layout->addStretch(1);
    return bar;
}

void applyFavorite(QComboBox* box, const std::string& code) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(utf8(box->itemText(i)));
    if (const auto match = matchingListItem(items, code)) box->setCurrentIndex(static_cast<int>(*match));
}

std::string filterCode(const QComboBox* box) { return utf8(selectedCode(box)); }

}  // namespace sk::gui
