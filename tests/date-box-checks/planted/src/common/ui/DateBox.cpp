#include "common/DateText.h"

namespace common::ui {
// The one date box reads the date itself.
bool LeaveDateBox(std::string& text, bool towardsCalendar) {
    const TypedDateCheck r = LeaveDateText(text, towardsCalendar);
    text = r.Text;
    return !r.Refused;
}
} // namespace common::ui
