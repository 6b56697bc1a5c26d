#pragma once
// A message of the employee sub-screens: its title, text and icon, and the text's paragraphs joined by
// blank lines.
#include <initializer_list>
#include <string>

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

inline std::string JoinParagraphs(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += "\n\n";
        out += p;
    }
    return out;
}

} // namespace employees
