#pragma once
// The Ui port on a terminal: messages and questions on standard error, answers from --yes/--no,
// from the terminal, or No when there is none.

#include <optional>

#include "core/app/ui.h"

namespace sk::cli {

class TerminalUi final : public Ui {
public:
    // `fixedAnswer`: true for --yes, false for --no, empty to ask.
    explicit TerminalUi(std::optional<bool> fixedAnswer) : fixedAnswer_(fixedAnswer) {}

    void message(std::string_view text, std::string_view title, Icon icon) override;
    Answer ask(std::string_view text, std::string_view title, Buttons buttons, Icon icon) override;
    void status(std::string_view text) override;
    bool progress(std::string_view text, long long done, long long total) override;

private:
    std::optional<bool> fixedAnswer_;
};

}  // namespace sk::cli
