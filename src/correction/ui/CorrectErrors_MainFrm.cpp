/*
 * Offers five kinds of deletion as radio buttons, and two further buttons that open the NIC and
 * budget screens. Choosing a deletion enables the lists it needs; OK checks that those have a
 * choice and dispatches to a method that asks for confirmation before anything is removed.
 * Payslip, payrun and employee are then removed through the correction functions of the same
 * names, while the two clearing options are handed to the ConfirmPassword callback. The chosen
 * employee and month travel through the session, and employeeListNumbers_ maps rows of the
 * employee list to employee numbers.
 */
#include "correction/ui/CorrectErrors_MainFrm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "correction/ui/CorrectErrors_CorrectNICfrm.h"
#include "correction/ui/CorrectErrors_ReSetBudgetsFrm.h"
#include "platform/qt/QtText.h"

namespace correction::ui {

using platform::Answer;
using platform::Buttons;

CorrectErrors_MainFrm::CorrectErrors_MainFrm(CorrectionScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("CorrectErrors_MainFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Facilities to delete / correct faulty information");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        WrappedNote(this, "When an error is made, the simplest solution is usually to delete the error and "
                          "try again.  The \"Delete Options\" frame gives various options to delete "
                          "data.  Consult the Help screen.  "));

    auto* deleteFrame = new QGroupBox("Delete Options", this);
    auto* deleteLayout = new QVBoxLayout(deleteFrame);
    const char* captions[5] = {"&Delete the record of a single payslip",
                               "Delete the &complete payrun of a tax period",
                               "Delete the entire &file of one employee",
                               "Delete &ALL payroll and Scheduler data", "Delete &Scheduler data only"};
    auto* group = new QButtonGroup(this);
    // The index doubles as the option's number in ChooseOption, ChosenOption and RunOK: 0 payslip,
    // 1 payrun, 2 employee, 3 all data, 4 scheduler data. Reordering the captions means changing
    // those methods too.
    for (int i = 0; i < 5; ++i) {
        DeleteOption[i] = new QRadioButton(captions[i], deleteFrame);
        DeleteOption[i]->setObjectName(QString("DeleteOption%1").arg(i));
        group->addButton(DeleteOption[i], i);
        deleteLayout->addWidget(DeleteOption[i]);
        // clicked follows the user's own click; Qt does not emit it for setChecked, so a change
        // made in code does not run ChooseOption.
        connect(DeleteOption[i], &QRadioButton::clicked, this, [this, i] { ChooseOption(i); });
    }
    // The month list is created before the employee list and so comes first in Qt's default tab
    // order, matching its place above it in the frame.
    Combo[1] = new QComboBox(deleteFrame);
    Combo[1]->setObjectName("Combo1");
    LabelMonth = common::ui::Caption("Select the &Month", Combo[1], deleteFrame);
    Combo[0] = new QComboBox(deleteFrame);
    Combo[0]->setObjectName("Combo0");
    LabelEmployee = common::ui::Caption("Select the &Employee", Combo[0], deleteFrame);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelMonth, Combo[1], LabelEmployee, Combo[0]})
        deleteLayout->addWidget(w);
    layout->addWidget(deleteFrame);

    auto* nicFrame = new QGroupBox("Wrong NIC code", this);
    auto* nicLayout = new QVBoxLayout(nicFrame);
    nicLayout->addWidget(WrappedNote(nicFrame, "The second frame will allow you to correct NI figures for an "
                                               "employee should have had a different NI code."));
    nicLayout->addWidget(
        WrappedNote(nicFrame, "This button will allow you to recalculate the NIC for an employee who was "
                              "given the wrong NIC code (e.g. was not changed to C code on reaching age "
                              "60 or was given a B code in error)"));
    NICBtn = new QPushButton("To recalculate payroll with a different NIC code", nicFrame);
    NICBtn->setObjectName("NICBtn");
    nicLayout->addWidget(NICBtn);
    layout->addWidget(nicFrame);

    auto* budgetFrame = new QGroupBox("Change Employee Budget Settings (prevoius months)", this);
    auto* budgetLayout = new QVBoxLayout(budgetFrame);
    budgetLayout->addWidget(WrappedNote(budgetFrame,
                                        "The lowest frame will allow you to change the budget settings for "
                                        "employees in months where the payroll calculation have already "
                                        "been made."));
    budgetLayout->addWidget(WrappedNote(budgetFrame,
                                        "This button will allow you to allocate employee payments to "
                                        "different budgets (for months which have already had the payroll "
                                        "calculations done)."));
    BudgetBtn = new QPushButton("To change employee budget settings", budgetFrame);
    BudgetBtn->setObjectName("BudgetBtn");
    budgetLayout->addWidget(BudgetBtn);
    layout->addWidget(budgetFrame);
    layout->addLayout(MakeOkCancelHelp(this, OK, Cancel, Help));
    // Picture buttons, each keeping its name and access key.
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);

    // activated is emitted for a choice by the user and not for setCurrentIndex, so clearing a
    // list in code asks no leaver question and moves no focus.
    connect(Combo[0], qOverload<int>(&QComboBox::activated), this, [this] { EmployeeChosen(); });
    connect(Combo[1], qOverload<int>(&QComboBox::activated), this, [this] { MonthChosen(); });
    connect(OK, &QPushButton::clicked, this, [this] { RunOK(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { RunCancel(); });
    connect(BudgetBtn, &QPushButton::clicked, this, [this] { OpenBudgets(); });
    connect(NICBtn, &QPushButton::clicked, this, [this] { OpenNIC(); });
    ConnectScreenButtons(context_.Help, this, OK, Cancel, Help);

    // The lists are filled before Opening() runs, because Qt makes the first item added to an
    // empty combo box current and Opening() sets both back to no choice.
    FillEmployees();
    FillMonthList(Combo[1]);
    Opening();
    setMinimumWidth(560);
    common::ui::FitFormToLayout(this);
}

void CorrectErrors_MainFrm::Opening() {
    for (auto* option : DeleteOption) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    // Index -1 is Qt's "nothing selected"; RunOK tests for it before it lets a removal start.
    for (auto* list : Combo) {
        list->setCurrentIndex(-1);
        SetListEnabled(list, false, context_);
    }
    LabelEmployee->setEnabled(false);
    LabelMonth->setEnabled(false);
    Cancel->setFocus();
}

// Partners are included here, unlike on the NIC and budget screens. List and numbers are replaced
// together, so a row still leads to the right employee after a removal has shortened the list.
void CorrectErrors_MainFrm::FillEmployees() {
    employeeListNumbers_ = FillEmployeeList(Combo[0], CorrectionEmployees(context_.Session.Data, true), true);
}

// Returns -1 while no option is checked, which RunOK refuses.
int CorrectErrors_MainFrm::ChosenOption() const {
    for (int i = 0; i < 5; ++i)
        if (DeleteOption[i]->isChecked()) return i;
    return -1;
}

// Returns 0 when no row is selected. RunOK has already refused that case for the two options that
// need an employee.
int CorrectErrors_MainFrm::ChosenEmployee() const {
    const int position = Combo[0]->currentIndex();
    return position < 0 ? 0 : employeeListNumbers_[static_cast<size_t>(position)];
}

// A click on any option first drops the choices in both lists, so an employee picked for one kind
// of deletion is not carried over to another. Option 0 needs month and employee, 1 the month, 2
// the employee, and 3 and 4 neither. The focus goes to the first list needed, the month before the
// employee, or straight to OK.
void CorrectErrors_MainFrm::ChooseOption(int option) {
    for (auto* list : Combo)
        list->setCurrentIndex(-1);
    const bool month = option == 0 || option == 1;
    const bool employee = option == 0 || option == 2;
    SetListEnabled(Combo[1], month, context_);
    LabelMonth->setEnabled(month);
    SetListEnabled(Combo[0], employee, context_);
    LabelEmployee->setEnabled(employee);
    if (month)
        Combo[1]->setFocus();
    else if (employee)
        Combo[0]->setFocus();
    else
        OK->setFocus();
}

// Asks for confirmation when the chosen entry is in brackets, the mark of a leaver in this list.
// Anything but OK takes the choice back and returns to the list, so RunOK cannot go on with it.
void CorrectErrors_MainFrm::EmployeeChosen() {
    const QString text = Combo[0]->currentText();
    if (text.startsWith('(')) {
        // Cuts off the two brackets: "(Name)" has 6 characters, so 4 are taken from position 1,
        // giving "Name". The message functions take their text in code page 1252, hence the
        // conversion.
        const std::string name = platform::ToCp1252(text.mid(1, text.size() - 2));
        if (Ask(context_, LeaverQuestion(name), Buttons::OkCancel, Answer::Ok) != Answer::Ok) {
            Combo[0]->setCurrentIndex(-1);
            Combo[0]->setFocus();
            return;
        }
    }
    common::ui::MoveOnFromChoice(Combo[0], OK);
}

// A payslip still needs its employee, so the focus goes on to that list; for a payrun the month is
// enough and OK follows.
void CorrectErrors_MainFrm::MonthChosen() {
    common::ui::MoveOnFromChoice(Combo[1], ChosenOption() == 0 ? static_cast<QWidget*>(Combo[0]) : OK);
}

void CorrectErrors_MainFrm::RunOK() {
    const int option = ChosenOption();
    // Reports what is missing and puts the focus where it can be put right.
    auto refuse = [this](const char* text, QWidget* focus) {
        context_.Prompter.Tell("ERROR", text, platform::Icon::Warning);
        focus->setFocus();
    };
    // The option is tested first because it decides which lists matter; the month is then tested
    // before the employee, in the order in which they stand on the screen.
    if (option < 0) return refuse("You have failed to select something to delete.", Cancel);
    if ((option == 0 || option == 1) && Combo[1]->currentIndex() < 0)
        return refuse("You have failed to select a tax period.", Combo[1]);
    if ((option == 0 || option == 2) && Combo[0]->currentIndex() < 0)
        return refuse("You have failed to select an employee.", Combo[0]);
    // One handler serves every deletion: an exception from reading, removing or refilling the list
    // ends here, and the window stays open.
    try {
        switch (option) {
        case 0:
            RemovePayslip();
            break;
        case 1:
            RemovePayrun();
            break;
        case 2:
            RemoveEmployee();
            break;
        default:
            // Clear() counts differently from the options: option 3, all data, becomes mode 1 and
            // option 4, the scheduler's data, becomes mode 2.
            Clear(option == 3 ? 1 : 2);
            break;
        }
    } catch (const std::exception& e) {
        // Nothing was changed, or the change is completed at the next start (the message says which).
        context_.Prompter.Tell("Error", std::string("The correction could not be made.\n\n") + e.what(),
                               platform::Icon::Error);
        Cancel->setFocus();
    }
}

void CorrectErrors_MainFrm::RemovePayslip() {
    auto& session = context_.Session;
    // Employee and month go into the session before the question is asked, so they remain the
    // current ones there even when the user then cancels.
    session.CurrentEmployeeNumber = ChosenEmployee();
    // The first row is month 1, so period 0, the March before the year, cannot be chosen here.
    session.CurrentTaxPeriod = Combo[1]->currentIndex() + 1;
    const std::string name =
        store::EmployeeFullName(session.Data.ReadEmployeeRecord(session.CurrentEmployeeNumber));
    // Tested before the question, so the user is not asked to confirm the removal of a payslip
    // that does not exist.
    if (!PayslipExists(session.Data, session.CurrentEmployeeNumber, session.CurrentTaxPeriod)) {
        Tell(context_, NoPayslipMessage(name, session.CurrentTaxPeriod));
        Cancel->setFocus();
        return;
    }
    if (Ask(context_, RemovePayslipQuestion(name, session.CurrentTaxPeriod), Buttons::OkCancel,
            Answer::Cancel) != Answer::Ok) {
        Cancel->setFocus();
        return;
    }
    PayslipRemoval removed;
    {
        Hourglass wait;
        // The namespace has to be written out: inside this class the plain name finds the member
        // function, which hides the free one. The same holds for RemovePayrun and RemoveEmployee
        // below.
        removed = correction::RemovePayslip(session, session.CurrentEmployeeNumber, session.CurrentTaxPeriod);
    }
    // When the removed month is the last one calculated there are no later payruns to think of and
    // the screen closes. With a last payrun of 5, removing month 5 closes it, while removing month
    // 3 leaves it open and warns if the employee has later payslips.
    if (removed.Month == removed.LastPayrunPeriod) {
        RunCancel(); // the month can now be run again for the employee
        return;
    }
    if (const auto said = PayslipRemovedMessage(removed)) {
        Tell(context_, *said);
        Help->setFocus();
    }
}

// Needs no employee, so the session's current employee is left alone. The month is stored before
// the question and stays set after a Cancel.
void CorrectErrors_MainFrm::RemovePayrun() {
    auto& session = context_.Session;
    session.CurrentTaxPeriod = Combo[1]->currentIndex() + 1;
    if (Ask(context_, RemovePayrunQuestion(session.CurrentTaxPeriod), Buttons::OkCancel, Answer::Cancel) !=
        Answer::Ok) {
        Cancel->setFocus();
        return;
    }
    PayrunRemoval removed;
    {
        Hourglass wait;
        removed = correction::RemovePayrun(session, session.CurrentTaxPeriod);
    }
    // The window stays open after a payrun's removal, whichever message is shown.
    Tell(context_, PayrunRemovedMessage(removed));
    if (LaterPayrunsToRerun(removed)) Help->setFocus(); // the help says how to rerun them
}

void CorrectErrors_MainFrm::RemoveEmployee() {
    auto& session = context_.Session;
    session.CurrentEmployeeNumber = ChosenEmployee();
    // The name is read while the record still exists, as the removal blanks it; the closing
    // message relies on the name kept in the removal's result instead.
    const std::string name =
        store::EmployeeFullName(session.Data.ReadEmployeeRecord(session.CurrentEmployeeNumber));
    if (Ask(context_, RemoveEmployeeQuestion(name), Buttons::YesNo, Answer::No) != Answer::Yes) {
        // Choosing option 2 afresh clears the employee and sets the focus on the list; the next
        // line then moves the focus to Cancel, so the order of the two matters.
        ChooseOption(2);
        Cancel->setFocus();
        return;
    }
    EmployeeRemoval removed;
    {
        Hourglass wait;
        removed = correction::RemoveEmployee(session, session.CurrentEmployeeNumber);
        // Refilled before the message is shown, so the list behind it no longer offers the removed
        // employee, whose number would otherwise still be selectable.
        FillEmployees();
    }
    Tell(context_, EmployeeRemovedMessage(removed));
}

// Mode 1 stands for all data, any other value for the scheduler's data. Nothing is cleared in this
// method: after a Yes it passes the window, the mode and the prompt to ConfirmPassword. If that
// callback is not set, a Yes has no effect.
void CorrectErrors_MainFrm::Clear(int mode) {
    const Message question = mode == 1 ? ClearAllDataQuestion() : ClearSchedulerQuestion();
    if (Ask(context_, question, Buttons::YesNoCancel, Answer::No) != Answer::Yes) return;
    if (context_.ConfirmPassword)
        context_.ConfirmPassword(
            this, mode,
            QString::fromStdString(mode == 1 ? ClearAllDataPasswordText() : ClearSchedulerPasswordText()));
}

// Serves the Cancel button and also ends the screen after the last month's payslip was removed.
void CorrectErrors_MainFrm::RunCancel() {
    if (context_.BackToMenu) context_.BackToMenu();
    close();
}

void CorrectErrors_MainFrm::OpenBudgets() {
    const Message question{
        "Re-allocate payments",
        "To allocate employee payments to a particular budget you must first make that setting in the "
        "employee's "
        "\"Pay Details\" screen.  When a payroll is then calculated each month the computer stores how the "
        "payments "
        "are to be allocated to a budget.\n\n"
        "Occasionally you may have made the wrong budget settings in earlier months and you now wish to "
        "change the "
        "budget that the payments should have been allocated to.\n\n"
        "The next screen will allow you to change the allocation of payments to budgets without the need to "
        "redo "
        "the payroll calculations.  This ensures that tax and NI calculations are not disturbed.",
        platform::Icon::Information};
    // The question is mainly an explanation of the next screen; without an OK this window stays as
    // it is.
    if (Ask(context_, question, Buttons::OkCancel, Answer::Ok) != Answer::Ok) return;
    // The screen's constructor takes the context by value, so it holds its own copy and does not
    // depend on this window's member after the close below.
    auto* screen = common::ui::NewScreen<CorrectErrors_ReSetBudgetsFrm>(this, context_);
    OpenedScreen = screen;
    // The new screen is shown before this one closes; the button that opened it is passed along.
    if (context_.ShowScreen) context_.ShowScreen(screen, BudgetBtn);
    close();
    // The focus is set last, once the new screen is up and this window has closed. The month is
    // the first choice to make there.
    screen->MonthCombo->setFocus();
}

// Works like OpenBudgets but without a question beforehand, and the focus starts on Cancel.
void CorrectErrors_MainFrm::OpenNIC() {
    auto* screen = common::ui::NewScreen<CorrectErrors_CorrectNICfrm>(this, context_);
    OpenedScreen = screen;
    if (context_.ShowScreen) context_.ShowScreen(screen, NICBtn);
    close();
    screen->Cancel->setFocus();
}

} // namespace correction::ui

#include "moc_CorrectErrors_MainFrm.cpp"
