#include "gui/qt_ui.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>

#include <utility>
#include <vector>

#include "core/app/session.h"
#include "core/app/version.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

// Progress is shown in thousandths, whatever the size of the operation.
constexpr int kProgressSteps = 1000;

using Choice = std::pair<QMessageBox::StandardButton, Answer>;

// The buttons of each kind of box, the first being the default and the last the answer of Escape.
std::vector<Choice> choicesOf(Buttons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case Buttons::Ok: return {{B::Ok, Answer::Ok}};
    case Buttons::OkCancel: return {{B::Ok, Answer::Ok}, {B::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel: return {{B::Yes, Answer::Yes}, {B::No, Answer::No}, {B::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{B::Yes, Answer::Yes}, {B::No, Answer::No}};
    case Buttons::RetryCancel: return {{B::Retry, Answer::Retry}, {B::Cancel, Answer::Cancel}};
    }
    return {{B::Ok, Answer::Ok}};
}

QString captionOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes: return qt(GetLocalString(7812, "&Yes"));
    case QMessageBox::No: return qt(GetLocalString(7813, "&No"));
    case QMessageBox::Cancel: return qt(GetLocalString(7811, "Cancel"));
    case QMessageBox::Abort: return qt(GetLocalString(7814, "&Abort"));
    case QMessageBox::Retry: return qt(GetLocalString(7815, "&Retry"));
    case QMessageBox::Ignore: return qt(GetLocalString(7816, "&Ignore"));
    default: return qt(GetLocalString(7810, "OK"));
    }
}

QMessageBox::Icon iconOf(Icon icon) {
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Message texts break lines with CR LF.
QString boxText(std::string_view text) { return qt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QString boxTitle(std::string_view title) { return title.empty() ? qt(kAppTitle) : qt(title); }

}  // namespace

QtUi::QtUi(QMainWindow& window) : window_(&window) {
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    QObject::connect(&idle_, &QTimer::timeout, [this] { endProgress(); });
}

QtUi::~QtUi() { endProgress(); }

void QtUi::message(std::string_view text, std::string_view title, Icon icon) { ask(text, title, Buttons::Ok, icon); }

Answer QtUi::ask(std::string_view text, std::string_view title, Buttons buttons, Icon icon) {
    QMessageBox box(iconOf(icon), boxTitle(title), boxText(text), QMessageBox::NoButton, boxParent());
    const auto choices = choicesOf(buttons);
    std::vector<std::pair<QAbstractButton*, Answer>> shown;
    for (const auto& [button, answer] : choices) {
        auto* added = box.addButton(button);
        added->setText(captionOf(button));
        shown.emplace_back(added, answer);
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(shown.front().first));
    box.setEscapeButton(buttons == Buttons::AbortRetryIgnore ? shown.front().first : shown.back().first);
    box.exec();
    for (const auto& [button, answer] : shown)
        if (box.clickedButton() == button) return answer;
    return buttons == Buttons::AbortRetryIgnore ? Answer::Abort : shown.back().second;
}

QWidget* QtUi::boxParent() const {
    // The progress dialog goes as soon as its operation ends, which may be while the box is still
    // open: a box over it belongs to the window instead.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent || (progress_ && (parent == progress_ || progress_->isAncestorOf(parent)))) return window_.data();
    return parent;
}

void QtUi::status(std::string_view text) {
    // When an operation ends (an empty text) the bar tells the state again.
    const bool noDatabase = text.empty() && !session().isOpen();
    if (window_) window_->statusBar()->showMessage(noDatabase ? qt(GetLocalString(7802, "No Database Open")) : qt(text));
    handleEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::handleEvents(QEventLoop::ProcessEventsFlags flags) {
    idle_.stop();
    QCoreApplication::processEvents(flags);
    if (progress_) idle_.start();
}

bool QtUi::progress(std::string_view text, long long done, long long total) {
    // The dialog handles events itself while it changes; the operation is still running.
    idle_.stop();
    if (!progress_) {
        progress_ = new QProgressDialog(window_);
        progress_->setWindowTitle(qt(kAppTitle));
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setCancelButtonText(qt(GetLocalString(7811, "Cancel")));
        progress_->setMinimumDuration(0);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
    }
    progress_->setLabelText(qt(text));
    progress_->setRange(0, total > 0 ? kProgressSteps : 0);
    if (total > 0) progress_->setValue(static_cast<int>(std::min(done, total) * kProgressSteps / total));
    progress_->show();
    // The dialog keeps the window from taking input, so handling events here cannot start another
    // command.
    handleEvents(QEventLoop::AllEvents);
    const bool cancelled = progress_->wasCanceled();
    if (cancelled || (total > 0 && done >= total)) endProgress();
    return !cancelled;
}

void QtUi::endProgress() {
    idle_.stop();
    delete progress_;
    progress_ = nullptr;
}

}  // namespace sk::gui
