#include "gui/setup/custom_fields_window.h"

#include <QFormLayout>
#include <QLineEdit>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "core/screens/custom_fields.h"
#include "gui/text.h"
#include "gui/record/form.h"

namespace sk::gui {

CustomFieldsWindow::CustomFieldsWindow(QWidget* parent) : RecordWindow(parent) {
    setWindowTitle(qt(GetLocalString(11597, "Athlete Custom Fields")));
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        captions_[i] = new QLineEdit(this);
        captions_[i]->setMaxLength(storedTextSize("OPTIONS", "CusPrompt" + std::to_string(i + 1)));
        form->addRow(qt(GetLocalString(11598, "Custom Field ")) + QString::number(i + 1) + ":", captions_[i]);
    }
    body()->addLayout(form);
    watchEdits(this);
    showCaptions();
}

void CustomFieldsWindow::showCaptions() {
    showRecord([this] {
        for (std::size_t i = 0; i < captions_.size(); ++i) captions_[i]->setText(qt(options().cusPrompt[i]));
    });
}

bool CustomFieldsWindow::saveRecord() {
    std::array<std::string, 8> captions;
    for (std::size_t i = 0; i < captions_.size(); ++i) captions[i] = utf8(captions_[i]->text().trimmed());
    if (!SaveCustomFieldCaptions(session().db(), captions)) return false;
    showCaptions();
    return true;
}

}  // namespace sk::gui
