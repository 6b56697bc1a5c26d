/*
 * Hands the box straight to Open, without attaching a button first.
 */
#include "common/ui/DateBox.h"

namespace payrun::ui {
void MonthCalendarPressed(QLineEdit* box) {
    common::ui::Miscellaneous_CalendarFrm::Open(box); // refused: common::ui::Miscellaneous_CalendarFrm::Open
}
} // namespace payrun::ui
