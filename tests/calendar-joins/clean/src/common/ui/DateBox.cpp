#include "common/ui/DateBox.h"

namespace common::ui {
// The one join.
void JoinCalendarButton(QAbstractButton* button, QLineEdit* box) {
    AttachCalendarButton(button, box);
    Miscellaneous_CalendarFrm::Open(box);
}
} // namespace common::ui
