#pragma once
// The Ui port for tests: records every text shown and answers questions from a script. A question
// that the script did not expect fails the test.
//
//   ScriptedUi ui;                         // installed for the lifetime of the object
//   ui.answer("Attempt to Repair it?", Answer::Yes);
//   ... run the operation ...
//   EXPECT_TRUE(ui.showed("Database Optimization Completed."));

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/app/ui.h"

namespace sk::test {

struct Shown {
    enum class Kind { Message, Question, Status, Progress } kind;
    std::string text;
    std::string title;
    Buttons buttons = Buttons::Ok;
};

class ScriptedUi final : public Ui {
public:
    ScriptedUi();
    ~ScriptedUi() override;

    // Queues the answer to the next question whose text contains `textPart`. Questions are answered
    // in the order they were scripted.
    ScriptedUi& answer(std::string textPart, Answer reply);
    // Answers every further question with `reply` (after the scripted ones are used up).
    ScriptedUi& answerAll(Answer reply);
    // Makes the next progress report ask to cancel.
    ScriptedUi& cancelProgress() {
        cancel_ = true;
        return *this;
    }

    void message(std::string_view text, std::string_view title, Icon icon) override;
    Answer ask(std::string_view text, std::string_view title, Buttons buttons, Icon icon) override;
    void status(std::string_view text) override;
    bool progress(std::string_view text, long long done, long long total) override;

    const std::vector<Shown>& shown() const { return shown_; }
    // Texts of messages and questions only (not status or progress), in order.
    std::vector<std::string> messages() const;
    // True when a message, question or status text equal to `text` was shown.
    bool showed(std::string_view text) const;
    // True when any shown text contains `part`.
    bool showedContaining(std::string_view part) const;
    // Every scripted answer was used.
    bool scriptDone() const { return script_.empty(); }
    void clear() { shown_.clear(); }

private:
    struct Scripted {
        std::string textPart;
        Answer reply;
    };
    std::deque<Scripted> script_;
    std::optional<Answer> fallback_;
    std::vector<Shown> shown_;
    bool cancel_ = false;
    Ui* previous_;
};

}  // namespace sk::test
