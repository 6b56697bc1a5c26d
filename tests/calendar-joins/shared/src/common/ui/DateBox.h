#pragma once
// The date box's calendar, as the program declares it.
class QLineEdit;
class QAbstractButton;

namespace common::ui {
void AttachCalendarButton(QAbstractButton* button, QLineEdit* box);
struct Miscellaneous_CalendarFrm {
    static void Open(QLineEdit* box);
};
void JoinCalendarButton(QAbstractButton* button, QLineEdit* box);
} // namespace common::ui
