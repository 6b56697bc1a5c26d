#pragma once
// The checks the screen walkers make on a window: its keys and texts, its layout measured as drawn, and
// the questions whose default throws work away.
#include "LayoutChecks.h"
#include "SafeDefaults.h"
#include "platform/Prompter.h"

namespace screen_walker {

inline std::vector<std::string> LossByDefault(const std::vector<platform::ScriptedPrompter::Shown>& shown) {
    std::vector<std::string> found;
    for (const auto& m : shown) {
        if (safe_defaults::LosesByDefault(m))
            found.push_back("question \"" + m.Title + "\" takes " +
                            (m.DefaultButton == platform::Answer::Yes ? "Yes" : "OK") +
                            ", which throws work away, as its default");
    }
    return found;
}

} // namespace screen_walker
