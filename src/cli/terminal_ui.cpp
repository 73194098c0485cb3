#include "cli/terminal_ui.h"

#include <unistd.h>

#include <cctype>
#include <iostream>
#include <string>

namespace sk::cli {
namespace {

// The affirmative and negative answers each kind of box offers, in the order of its buttons.
std::pair<Answer, Answer> choices(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return {Answer::Ok, Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Retry, Answer::Abort};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    }
    return {Answer::Yes, Answer::No};
}

}  // namespace

void TerminalUi::message(std::string_view text, std::string_view, Icon) { std::cerr << text << '\n'; }

Answer TerminalUi::ask(std::string_view text, std::string_view, Buttons buttons, Icon) {
    const auto [yes, no] = choices(buttons);
    std::cerr << text << '\n';
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (fixedAnswer_) return *fixedAnswer_ ? yes : no;
    if (!isatty(STDIN_FILENO)) return no;
    std::cerr << "[y/n] " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line) || line.empty()) return no;
    return std::tolower(static_cast<unsigned char>(line.front())) == 'y' ? yes : no;
}

void TerminalUi::status(std::string_view text) {
    if (!text.empty()) std::cerr << text << '\n';
}

bool TerminalUi::progress(std::string_view, long long, long long) { return true; }

}  // namespace sk::cli
