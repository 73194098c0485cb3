#pragma once
// The Ui port: every message box, question, status text and progress report of the system goes
// through this interface. The desktop program shows dialogs, the command line prints to standard
// error, and tests answer from a script. Core never opens a window itself.

#include <string>
#include <string_view>

namespace sk {

// The buttons offered with a message, matching the message-box styles the system uses.
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

enum class Icon { None, Critical, Question, Exclamation, Information };

enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

class Ui {
public:
    virtual ~Ui() = default;

    // Shows a message with an OK button only.
    virtual void message(std::string_view text, std::string_view title, Icon icon) = 0;

    // Shows a message with a choice of buttons and returns the button chosen.
    virtual Answer ask(std::string_view text, std::string_view title, Buttons buttons, Icon icon) = 0;

    // A one-line status text ("Opening Database...").
    virtual void status(std::string_view text) = 0;

    // Progress of a long operation: `done` of `total` steps (total 0 when unknown). Returns false
    // when the person asked to cancel; the operation then stops at the next safe point.
    virtual bool progress(std::string_view text, long long done, long long total) = 0;
};

// The port in use by this process. A front end installs its own at start; until then a silent
// port answers every question with No / Cancel and ignores messages.
Ui& ui();

// Installs `port` for this process and returns the previous one. Passing nullptr restores the
// silent port.
Ui* setUi(Ui* port);

// Installs a port for the lifetime of the object (tests, nested front ends).
class ScopedUi {
public:
    explicit ScopedUi(Ui& port) : previous_(setUi(&port)) {}
    ~ScopedUi() { setUi(previous_); }
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    Ui* previous_;
};

// Short forms for the common calls.
void showMessage(std::string_view text, std::string_view title = {}, Icon icon = Icon::Exclamation);
bool askYesNo(std::string_view text, std::string_view title = {}, Icon icon = Icon::Question);

}  // namespace sk
