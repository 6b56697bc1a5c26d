/*
 * Shows the seven days of a working week as check boxes and stores the chosen ones in the
 * session's current employee. The constructor builds the controls, connects them and then loads
 * the record by toggling the main check box, so UseChanged does all the filling. The day boxes
 * hold the edits until OkPressed passes them to StoreWorkPattern and updates the count box and
 * button of the screen that opened this one. WorkPattern[0] is the switch and elements 1 to 7 are
 * the days, Monday first.
 */
#include "employees/ui/Employee_WorkPatternFrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "employees/WorkPattern.h"
#include "employees/ui/SubScreenSupport.h"

namespace employees::ui {

Employee_WorkPatternFrm::Employee_WorkPatternFrm(const EmployeeScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Prompter.SetOwner(this);
    setObjectName("Employee_WorkPatternFrm");
    setWindowTitle("Work Pattern for SSP");
    // Closing destroys the window, so both OK and Cancel end its life and whoever opened it must
    // not use the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* note1 =
        new QLabel("The program can calculate SSP automatically but to do this it must know the days the "
                   "employee is normally expected to be at work.  Select the days that the employee is "
                   "expected to be at work in a normal week.    Select a day even if the employee only works "
                   "part of that day",
                   this);
    auto* note2 =
        new QLabel("You can opt to ignore the work pattern if you are happy to calculate periods of absence "
                   "by hand and simply enter the number of SSP days at the \"Temporary Adjustment Screen\".",
                   this);
    auto* note3 = new QLabel("More information is available with the HELP button.", this);
    for (auto* note : {note1, note2, note3})
        note->setWordWrap(true);
    UseWorkPatternCheck = new QCheckBox("Click to use \"Work Pattern\" ", this);
    UseWorkPatternCheck->setObjectName("UseWorkPatternCheck");
    auto* days = new QGridLayout;
    // The order is part of the record's layout: the box at index i belongs to WorkPattern[i + 1],
    // so Monday is element 1 and Sunday element 7.
    const char* names[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (int i = 0; i < 7; ++i) {
        auto*& day = DayOption[static_cast<size_t>(i)];
        day = new QCheckBox(names[i], this);
        day->setObjectName(QString("DayOption%1").arg(i));
        // Fills downwards, four to a column: Thursday (3) lands in row 3, column 0, and Friday (4)
        // in row 0, column 1.
        days->addWidget(day, i % 4, i / 4);
    }
    // The object name doubles as the help topic, so it has to be set before this call.
    const auto buttons = MakeScreenButtons(this, link_, objectName());
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note1);
    layout->addWidget(UseWorkPatternCheck);
    layout->addLayout(days);
    layout->addWidget(note2);
    layout->addWidget(note3);
    layout->addLayout(buttons.Row);
    setFixedWidth(common::ui::TwipsToPixelsX(5600, this));

    // Must be connected before the record is loaded below, since the loading works through this
    // signal.
    connect(UseWorkPatternCheck, &QCheckBox::toggled, this, &Employee_WorkPatternFrm::UseChanged);
    connect(OK, &QPushButton::clicked, this, &Employee_WorkPatternFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Employee_WorkPatternFrm::CancelPressed);

    common::ui::ApplyColourScheme(this, link_.Screen);
    const bool use = link_.Session.CurrentEmployee.WorkPattern[0] == 1;
    // toggled is sent only on a change, and a new check box starts unticked. For a record without
    // a pattern, a single setChecked(false) would send nothing and leave the days enabled.
    UseWorkPatternCheck->setChecked(!use); // so that the handler always runs
    UseWorkPatternCheck->setChecked(use);
}

// Ticks come from the stored record, not from the screen: switching the pattern off and on again
// drops day changes not yet confirmed with OK.
void Employee_WorkPatternFrm::UseChanged(bool ticked) {
    const auto& pattern = link_.Session.CurrentEmployee.WorkPattern;
    for (size_t i = 0; i < DayOption.size(); ++i) {
        DayOption[i]->setChecked(ticked && pattern[i + 1] == 1);
        DayOption[i]->setEnabled(ticked);
    }
}

void Employee_WorkPatternFrm::OkPressed() {
    std::array<bool, 7> days{};
    for (size_t i = 0; i < days.size(); ++i)
        days[i] = DayOption[i]->isChecked();
    // A reference, so StoreWorkPattern changes the session's employee directly.
    auto& record = link_.Session.CurrentEmployee;
    const int count = StoreWorkPattern(record, UseWorkPatternCheck->isChecked(), days);
    // The opener may supply no such box; the pattern is stored all the same.
    if (link_.SSPDaysBox)
        link_.SSPDaysBox->setText(common::ui::PadTextToWidth(
            QString::number(count),
            static_cast<int>(common::ui::PixelsToTwipsX(link_.SSPDaysBox->width(), link_.SSPDaysBox)),
            link_.SSPDaysBox));
    // Read back after storing, so the button's tick shows what the record now holds.
    common::ui::SetButtonTick(link_.Button, record.WorkPattern[0] == 1 ? -1 : 0);
    close();
}

// Nothing is written to the record before OK, so there is nothing to undo.
void Employee_WorkPatternFrm::CancelPressed() {
    close();
}

} // namespace employees::ui

#include "moc_Employee_WorkPatternFrm.cpp"
