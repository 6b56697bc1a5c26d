#pragma once
// What the OK of a setup card does: it checks every field first, then stores the whole card at once.
#include <optional>
#include <string>

#include "platform/Prompter.h"
#include "store/Session.h"

namespace setup {

enum class CardOutcome {
    Saved,   // stored and written: the screen is left
    Refused, // a check failed (its message shown); Focus names the field to correct
    Stopped, // the operator answered a question No; nothing stored
};

struct CardResult {
    CardOutcome Outcome = CardOutcome::Stopped;
    int Focus = -1;
};

inline CardResult Refused(int focus = -1) {
    return {CardOutcome::Refused, focus};
}
inline CardResult Stopped() {
    return {CardOutcome::Stopped, -1};
}

// Writes the updated settings through the store's writer; only once written do they become the
// session's. A write that fails is shown ("Error") and leaves the session's settings as they were.
bool SavePracticeSettings(store::Session& session, const store::PracticeSettings& updated,
                          platform::Prompter& prompter);

// A box counts as blank when it is empty or holds only blanks.
bool IsBlank(const std::string& text);
// The trimmed text cut to, or filled with blanks to, `width`.
std::string FitText(const std::string& text, size_t width);
// The trimmed text cut to `width` (not filled).
std::string CutText(const std::string& text, size_t width);

// A typed figure read strictly: the trimmed text must be a plain decimal number (an optional sign,
// digits, one point, optional "£" or "%" around it); nullopt otherwise. An empty text reads as 0.
std::optional<double> ReadFigure(const std::string& text);

} // namespace setup
