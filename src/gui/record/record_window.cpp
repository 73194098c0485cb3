#include "gui/record/record_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/screens/record_columns.h"
#include "gui/data_watch.h"
#include "gui/text.h"
#include "gui/widgets/date_field.h"
#include "gui/widgets/tab_order.h"

namespace sk::gui {

RecordWindow::RecordWindow(QWidget* parent)
    : QWidget(parent), body_(new QVBoxLayout), buttons_(new QHBoxLayout) {
    setAttribute(Qt::WA_DeleteOnClose);
    saveButton_ = new QPushButton(qt(GetLocalString(11510, "&Save")), this);
    auto* close = new QPushButton(qt(GetLocalString(11503, "Close")), this);
    saveButton_->setAutoDefault(false);
    close->setAutoDefault(false);
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons_->addStretch(1);
    buttons_->addWidget(saveButton_);
    buttons_->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body_, 1);
    layout->addLayout(buttons_);
}

bool RecordWindow::save() {
    if (!saveRecord()) return false;
    changed_ = false;
    emit saved();
    return true;
}

void RecordWindow::followRow(std::string table, std::string keyColumn,
                             std::function<std::optional<std::int64_t>()> shownKey,
                             std::function<bool(std::int64_t)> reopen) {
    watchRow(this, table, shownKey, [=, this] {
        const auto key = shownKey();
        if (hasChanges() || !key) return;
        if (!rowExists(session().db(), table, keyColumn, *key) || !reopen(*key)) close();
    });
}

void RecordWindow::showRecord(const std::function<void()>& fill) {
    loading_ = true;
    fill();
    loading_ = false;
    changed_ = false;
}

void RecordWindow::watchEdits(QWidget* root) {
    orderTabsAsLaidOut(root);
    for (auto* edit : root->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, [this] { markChanged(); });
    for (auto* edit : root->findChildren<QPlainTextEdit*>())
        connect(edit, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });
    for (auto* box : root->findChildren<QComboBox*>())
        connect(box, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    for (auto* box : root->findChildren<QSpinBox*>())
        connect(box, &QSpinBox::valueChanged, this, [this] { markChanged(); });
    for (auto* box : root->findChildren<QDoubleSpinBox*>())
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { markChanged(); });
    for (auto* field : root->findChildren<DateField*>())
        connect(field, &DateField::dateEdited, this, [this] { markChanged(); });
    for (auto* button : root->findChildren<QAbstractButton*>())
        if (button->isCheckable()) connect(button, &QAbstractButton::toggled, this, [this] { markChanged(); });
}

void RecordWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Save)) {
        save();
        return;
    }
    if (event->matches(QKeySequence::Close) || (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier)) {
        close();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        save();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool RecordWindow::settleChanges() {
    if (!changed_) return true;
    switch (ui().ask(GetLocalString(11511, "Do you want to save the changes to this record?"), utf8(windowTitle()),
                     Buttons::YesNoCancel, Icon::Question)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        changed_ = false;
        return true;
    default:
        return false;
    }
}

void RecordWindow::closeEvent(QCloseEvent* event) {
    if (settleChanges()) event->accept();
    else event->ignore();
}

}  // namespace sk::gui
