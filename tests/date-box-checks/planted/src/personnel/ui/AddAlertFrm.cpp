#include "personnel/AlertRules.h"

namespace personnel::ui {
bool NextAlertLeft(std::string& text) {
    const common::TypedDateCheck r = common::CheckTypedDate(text); // refused: common::CheckTypedDate
    text = r.Text;
    return !r.Refused;
}

bool PrintDateLeft(const std::string& text) {
    return PrintDateTaken(text);
}
} // namespace personnel::ui
