#pragma once
// What a screen opened from the employee details screen needs of it. CurrentEmployee of the session
// is the record being edited; the employee screen is disabled while the opened screen shows and is
// enabled again when it closes; the opening button carries the tick that shows what is held.
// The employee screen's controls carry their own names (SSPdaysBox, PayDetailsBtn, ...), so an
// opened screen can reach the one it rewrites with findChild.
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include "employees/EmployeeDetails.h"
#include "platform/Prompter.h"
#include "store/Session.h"

namespace employees::ui {

enum class EmployeeScreenMode { NewEmployee = 1, ChangeEmployee = 2, Leaver = 3 };

// Set by the opened screens: see employees::EmployeeScreenFlags.
using employees::EmployeeScreenFlags;

struct EmployeeScreenLink {
    store::Session& Session;
    platform::Prompter& Prompter;
    QPointer<QWidget> EmployeeScreen;
    QPointer<QAbstractButton> Button;
    EmployeeScreenMode Mode = EmployeeScreenMode::ChangeEmployee;
    EmployeeScreenFlags* Flags = nullptr; // the employee screen's own flags
};

} // namespace employees::ui
