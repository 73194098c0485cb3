#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace sk::test {

ScriptedUi::ScriptedUi() : previous_(setUi(this)) {}

ScriptedUi::~ScriptedUi() {
    setUi(previous_);
    EXPECT_TRUE(script_.empty()) << "scripted answers left unused, first: " << script_.front().textPart;
}

ScriptedUi& ScriptedUi::answer(std::string textPart, Answer reply) {
    script_.push_back({std::move(textPart), reply});
    return *this;
}

ScriptedUi& ScriptedUi::answerAll(Answer reply) {
    fallback_ = reply;
    return *this;
}

void ScriptedUi::message(std::string_view text, std::string_view title, Icon) {
    shown_.push_back({Shown::Kind::Message, std::string(text), std::string(title)});
}

Answer ScriptedUi::ask(std::string_view text, std::string_view title, Buttons buttons, Icon) {
    shown_.push_back({Shown::Kind::Question, std::string(text), std::string(title), buttons});
    if (!script_.empty() && text.find(script_.front().textPart) != std::string_view::npos) {
        const Answer reply = script_.front().reply;
        script_.pop_front();
        return reply;
    }
    if (fallback_) return *fallback_;
    ADD_FAILURE() << "unexpected question: " << text;
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

void ScriptedUi::status(std::string_view text) { shown_.push_back({Shown::Kind::Status, std::string(text), {}}); }

bool ScriptedUi::progress(std::string_view text, long long, long long) {
    shown_.push_back({Shown::Kind::Progress, std::string(text), {}});
    return !std::exchange(cancel_, false);
}

std::vector<std::string> ScriptedUi::messages() const {
    std::vector<std::string> texts;
    for (const auto& s : shown_)
        if (s.kind == Shown::Kind::Message || s.kind == Shown::Kind::Question) texts.push_back(s.text);
    return texts;
}

bool ScriptedUi::showed(std::string_view text) const {
    for (const auto& s : shown_)
        if (s.kind != Shown::Kind::Progress && s.text == text) return true;
    return false;
}

bool ScriptedUi::showedContaining(std::string_view part) const {
    for (const auto& s : shown_)
        if (s.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace sk::test
