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

std::string LastDoneLeft(const std::string& text) {
    return LastDone(text); // refused: personnel::LastDone
}

std::string NextDueLeft(const std::string& text) {
    return NextDue(text) + Reason(text); // refused: personnel::NextDue
}
} // namespace personnel::ui
