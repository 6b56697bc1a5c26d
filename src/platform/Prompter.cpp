/*
 * Logs each prompt before answering it from a queue, first in, first out. Answers and inputs have
 * separate queues, and an empty one yields the caller's default.
 */
#include "platform/Prompter.h"

namespace platform {

// One hook is shared by all instances, so it stays set until replaced.
std::function<void(const ScriptedPrompter::Shown&)>& ScriptedPrompter::OnQuestion() {
    static std::function<void(const Shown&)> hook;
    return hook;
}

void ScriptedPrompter::Tell(const std::string& title, const std::string& text, Icon icon) {
    shown_.push_back({"tell", title, text, icon, Buttons::Ok, Answer::Ok});
}

Answer ScriptedPrompter::Ask(const std::string& title, const std::string& text, Icon icon, Buttons buttons,
                             Answer defaultButton) {
    shown_.push_back({"ask", title, text, icon, buttons, defaultButton});
    // The hook runs before the queue is read, so an answer it queues can serve this question.
    if (OnQuestion()) OnQuestion()(shown_.back());
    if (answers_.empty()) return defaultButton;
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

std::optional<std::string> ScriptedPrompter::Input(const std::string& title, const std::string& prompt,
                                                   const std::string& defaultText) {
    shown_.push_back({"input", title, prompt, Icon::None, Buttons::OkCancel, Answer::Ok});
    // An empty queue gives the default text, whereas a queued nullopt plays a cancelled box.
    if (inputs_.empty()) return defaultText;
    auto v = inputs_.front();
    inputs_.pop_front();
    return v;
}

} // namespace platform
