#pragma once
// A question whose Yes (or OK) throws typed work away or deletes records must not take it as its default:
// one stray Enter would lose the work.
#include <regex>
#include <string>

#include "platform/Prompter.h"

namespace safe_defaults {

inline bool DiscardsWork(const std::string& text) {
    static const std::regex loss(
        R"(\b(lose|loose|lost|discard|reject the changes|ignore this change|remove|delete|erase|overwrite|)"
        R"(overwritten|wipe|(clear|blank|replace)d? (all|the|these|this|every|your|existing))\b)",
        std::regex::icase);
    // A question that names Yes as the way to keep the work ("store these changes ... <YES>") is safe.
    static const std::regex keepsOnYes(R"(\b(store|save|keep)\b[^?]*<YES>)", std::regex::icase);
    // "return to the setup screen and remove ..." tells the clerk what to do on another screen.
    static const std::regex elsewhere(R"(\breturn to the [^.?]*\band (remove|delete)\b)", std::regex::icase);
    const std::string asked = std::regex_replace(text, elsewhere, "");
    return std::regex_search(asked, loss) && !std::regex_search(asked, keepsOnYes);
}

inline bool LosesByDefault(const platform::ScriptedPrompter::Shown& m) {
    const bool goesOn = m.DefaultButton == platform::Answer::Yes ||
                        (m.DefaultButton == platform::Answer::Ok && m.ButtonsShown != platform::Buttons::Ok);
    return m.Kind == "ask" && goesOn && DiscardsWork(m.Title + " " + m.Text);
}

} // namespace safe_defaults
