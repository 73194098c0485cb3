#pragma once
// The captions of the eight custom athlete fields, kept with the options.

#include <array>

#include "gui/record/record_window.h"

class QLineEdit;

namespace sk::gui {

class CustomFieldsWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit CustomFieldsWindow(QWidget* parent = nullptr);

    QLineEdit* captionEdit(int field) const { return captions_.at(static_cast<std::size_t>(field)); }

protected:
    bool saveRecord() override;

private:
    void showCaptions();
    std::array<QLineEdit*, 8> captions_{};
};

}  // namespace sk::gui
