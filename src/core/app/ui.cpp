#include "core/app/ui.h"

namespace sk {
namespace {

class SilentUi final : public Ui {
public:
    void message(std::string_view, std::string_view, Icon) override {}
    Answer ask(std::string_view, std::string_view, Buttons buttons, Icon) override {
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
        case Buttons::RetryCancel: return Answer::Cancel;
        }
        return Answer::Cancel;
    }
    void status(std::string_view) override {}
    bool progress(std::string_view, long long, long long) override { return true; }
};

SilentUi silentUi;
Ui* current = &silentUi;

}  // namespace

Ui& ui() { return *current; }

Ui* setUi(Ui* port) {
    Ui* previous = current;
    current = port ? port : &silentUi;
    return previous == &silentUi ? nullptr : previous;
}

void showMessage(std::string_view text, std::string_view title, Icon icon) { ui().message(text, title, icon); }

bool askYesNo(std::string_view text, std::string_view title, Icon icon) {
    return ui().ask(text, title, Buttons::YesNo, icon) == Answer::Yes;
}

}  // namespace sk
