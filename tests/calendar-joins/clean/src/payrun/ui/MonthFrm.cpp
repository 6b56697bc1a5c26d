/*
 * Forwards the button and box unchanged to the common join.
 */
#include "common/ui/DateBox.h"

namespace payrun::ui {
void JoinMonthDate(QAbstractButton* button, QLineEdit* box) {
    common::ui::JoinCalendarButton(button, box);
}
} // namespace payrun::ui
