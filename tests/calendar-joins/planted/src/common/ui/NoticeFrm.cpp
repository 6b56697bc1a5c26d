#include "common/ui/DateBox.h"

namespace common::ui {
// Batched with the calendar: its call stays within the object.
void JoinNoticeDate(QAbstractButton* button, QLineEdit* box) {
    AttachCalendarButton(button, box); // refused: common::ui::AttachCalendarButton
}
} // namespace common::ui
