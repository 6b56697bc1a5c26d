#include "common/DateText.h"

namespace common::ui {
// A shared screen beside the date box is a screen as any other.
bool NoticeDateLeft(std::string& text) {
    const TypedDateCheck r = CheckTypedDate(text); // refused: common::CheckTypedDate
    text = r.Text;
    return !r.Refused;
}
} // namespace common::ui
