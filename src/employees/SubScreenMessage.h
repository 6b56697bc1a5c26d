#pragma once
// A message of the employee sub-screens: its title, text and icon.
#include <string>

#include "common/Validation.h"
#include "platform/Prompter.h"

namespace employees {

struct SubScreenMessage {
    std::string Title;
    std::string Text;
    platform::Icon MessageIcon = platform::Icon::Warning;

    void Tell(platform::Prompter& prompter) const { prompter.Tell(Title, Text, MessageIcon); }
    platform::Answer Ask(platform::Prompter& prompter, platform::Buttons buttons,
                         platform::Answer defaultButton) const {
        return prompter.Ask(Title, Text, MessageIcon, buttons, defaultButton);
    }
};

} // namespace employees
