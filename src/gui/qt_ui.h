#pragma once
// The Ui port of the desktop program: message boxes, questions, the status bar and a progress
// dialog. While a long operation reports progress the window keeps repainting, and the dialog's
// Cancel button asks the operation to stop.

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "core/app/ui.h"

class QMainWindow;
class QProgressDialog;
class QWidget;

namespace sk::gui {

class QtUi final : public Ui {
public:
    // Boxes are shown over `window`, and status texts go to its status bar.
    explicit QtUi(QMainWindow& window);
    ~QtUi() override;

    void message(std::string_view text, std::string_view title, Icon icon) override;
    Answer ask(std::string_view text, std::string_view title, Buttons buttons, Icon icon) override;
    void status(std::string_view text) override;
    bool progress(std::string_view text, long long done, long long total) override;

private:
    // The widget a message box is shown over: the active dialog, never the progress dialog.
    QWidget* boxParent() const;
    // Lets the window repaint and take events without ending the progress dialog of the operation
    // in flight.
    void handleEvents(QEventLoop::ProcessEventsFlags flags);
    void endProgress();

    QPointer<QMainWindow> window_;
    QPointer<QProgressDialog> progress_;
    // Fires once control is back in the event loop, that is when the operation has ended without
    // reporting its last step.
    QTimer idle_;
};

}  // namespace sk::gui
