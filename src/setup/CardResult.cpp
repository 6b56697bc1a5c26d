/*
 * Saves a card's settings and prepares typed text for the cards: blanks are trimmed first, then
 * the text is tested, cut, filled or read as a number.
 */
#include "setup/CardResult.h"

#include <cmath>
#include <cstdlib>

#include "common/NumberText.h"
#include "store/FixedText.h"

namespace setup {

bool SavePracticeSettings(store::Session& session, const store::PracticeSettings& updated,
                          platform::Prompter& prompter) {
    try {
        store::WritePracticeSettings(session.Data, updated);
    } catch (const std::exception& e) {
        prompter.Tell("Error",
                      std::string("The settings could not be saved: ") + e.what() +
                          "\n\nNothing has been changed.",
                      platform::Icon::Error);
        return false;
    }
    session.Practice = updated;
    return true;
}

bool IsBlank(const std::string& text) {
    return store::Trim(text).empty();
}

std::string FitText(const std::string& text, size_t width) {
    std::string s = store::Trim(text);
    s.resize(width, ' ');
    return s;
}

std::string CutText(const std::string& text, size_t width) {
    std::string s = store::Trim(text);
    if (s.size() > width) s.resize(width);
    return s;
}

std::optional<double> ReadFigure(const std::string& text) {
    std::string s = store::Trim(text);
    // The pound sign is matched as the single byte 0xA3.
    if (!s.empty() && (s.front() == '\xA3')) s.erase(0, 1);
    if (!s.empty() && s.back() == '%') s.pop_back();
    // Trimmed again because removing the sign can bare a blank, as in "£ 12"; "£" alone ends empty
    // and reads as 0.
    s = store::Trim(s);
    if (s.empty()) return 0.0;
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    int digits = 0, points = 0;
    for (size_t j = i; j < s.size(); ++j) {
        if (s[j] >= '0' && s[j] <= '9')
            ++digits;
        else if (s[j] == '.')
            ++points;
        else
            return std::nullopt;
    }
    // Refuses "." and "-", which hold no digit, and "1.2.3"; a comma, inner blank or second sign
    // was already refused in the loop.
    if (digits == 0 || points > 1 || s.size() > 20) return std::nullopt;
    return common::NumberOf(s);
}

} // namespace setup
