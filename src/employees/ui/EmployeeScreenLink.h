#pragma once
// What a screen opened from the employee details screen needs of it. CurrentEmployee of the session
// is the record being edited; the employee screen is disabled while the opened screen shows and is
// enabled again when it closes; the opening button carries the tick that shows what is held.
// The employee screen's controls carry their own names (SSPdaysBox, PayDetailsBtn, ...), so an
// opened screen can reach the one it rewrites with findChild.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "common/ScreenLayout.h"
#include "employees/EmployeeDetails.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

namespace employees::ui {

enum class EmployeeScreenMode { NewEmployee = 1, ChangeEmployee = 2, Leaver = 3 };

// Set by the opened screens: see employees::EmployeeScreenFlags.
using employees::EmployeeScreenFlags;

struct EmployeeScreenLink {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    QPointer<QWidget> EmployeeScreen;
    QPointer<QAbstractButton> Button;
    EmployeeScreenMode Mode = EmployeeScreenMode::ChangeEmployee;
    EmployeeScreenFlags* Flags = nullptr; // the employee screen's own flags

    // The colour scheme and title-bar allowance in force.
    common::ScreenGeometry Screen{};
    // The employee screen's change flag of the opened area (PensionDetailsChanged or
    // BankingDetailsChanged), set to −1 by a stored OK.
    int* DetailsChanged = nullptr;
    // The employee screen's BankDetailsConfirmed: −1 when the save keeps the bank details.
    int* BankDetailsConfirmed = nullptr;
    // The NI letter being typed on the employee screen (the pension screen's contracted-out warnings).
    QPointer<QLineEdit> NICodeBox{};
    // The SSP days box the work-pattern screen fills, and the button that then takes the focus.
    QPointer<QLineEdit> SSPDaysBox{};
    QPointer<QWidget> PayDetailsButton{};
    // Opens a help topic; the Help button is disabled without it.
    std::function<void(const QString& topic, QWidget* from)> OpenHelp{};
};

} // namespace employees::ui
