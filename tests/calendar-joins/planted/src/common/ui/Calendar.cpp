/*
 * Both functions record the box in one file-local pointer; the latest call wins.
 */
#include "common/ui/DateBox.h"

namespace common::ui {
static QLineEdit* opened;
void AttachCalendarButton(QAbstractButton*, QLineEdit* box) {
    opened = box;
}
void Miscellaneous_CalendarFrm::Open(QLineEdit* box) {
    opened = box;
}
} // namespace common::ui
