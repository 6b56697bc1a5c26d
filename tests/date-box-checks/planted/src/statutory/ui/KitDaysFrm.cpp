#include "common/DateText.h"

namespace statutory::ui {
bool KitDayLeft(std::string& text, bool towardsCalendar) {
    const auto r = common::LeaveDateText(text, towardsCalendar); // refused: common::LeaveDateText
    text = r.Text;
    return !r.Refused;
}
} // namespace statutory::ui
