#pragma once
// How the employee details screen opens a pay-detail form without either screen library depending
// on the other's classes. The employee screen has checked its type list, set SelectedPayCategory and
// copied CurrentEmployee into EmployeeEditCopy before it calls OpenPayDetailsForm.
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include "common/ScreenLayout.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

namespace paydetails::ui {

struct PayDetailsLink {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    QPointer<QWidget> EmployeeScreen;        // waits behind the form until it closes
    QPointer<QAbstractButton> PayDetailsBtn; // its tick shows whether pay is held
    QPointer<QAbstractButton> EmployeeOk;    // takes the focus after the form's OK
    common::ScreenGeometry Screen{};         // placement and colours of the forms
};

// Creates, places and shows the form of SelectedPayCategory, zoomed from PayDetailsBtn, with the
// first focus the form's own rules give; the employee screen waits behind it, and the form deletes
// itself when it closes.
QWidget* OpenPayDetailsForm(const PayDetailsLink& link);

} // namespace paydetails::ui
