#pragma once
// A question left open while the screen's timers and transfers go on (as under a message box): what
// happens meanwhile runs inside the question, which is then answered as scripted.
#include <functional>
#include <string>
#include <utility>

#include "platform/Prompter.h"

namespace gatewaytest {

struct OpenQuestionPrompter : platform::ScriptedPrompter {
    std::function<void()> WhileOpen; // run once, by the next question asked
    platform::Answer Ask(const std::string& title, const std::string& text, platform::Icon icon,
                         platform::Buttons buttons, platform::Answer defaultButton) override {
        if (auto during = std::exchange(WhileOpen, nullptr)) during();
        return ScriptedPrompter::Ask(title, text, icon, buttons, defaultButton);
    }
};

} // namespace gatewaytest
