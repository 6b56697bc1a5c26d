/*
 * Builds and runs one form body for both kinds of assistant, with the type given at construction
 * deciding the captions, hints and whether a pension box exists. The boxes start from the working
 * copy of the employee, and Entry gathers them again when a button is pressed. OK checks the
 * entry, compares it with the records and only then stores it in the working copy. Cancel makes
 * the comparison alone and stores nothing from the boxes.
 */
#include "paydetails/ui/PayDetails_Assistantfrm.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "paydetails/PayDetailsMessages.h"

namespace paydetails::ui {

namespace {
// Both types show this text for the salary box; type 5 adds its sentences on budgets to the end.
const QString SalaryHint = "The monthly salary should be entered in this field.\n\nThere may be no regular "
                           "monthly salary if the doctor "
                           "works a variable number of sessions.  An estimate of the monthly salary should "
                           "then be entered - the actual "
                           "payment each month can be set at the Temporary Adjustment Screen.";
} // namespace

AssistantForm::AssistantForm(const PayDetailsLink& link, int type, QWidget* parent)
    : PayForm(link, type == AssistantPracticePension ? "PayDetails_Assistantfrm" : "PayDetails_Assistant2frm",
              type == AssistantPracticePension
                  ? "Assistant / Retainer  (Practice is the Pension Provider)"
                  : "Assistant / Retainer  (Health Authority is the Pension Provider)",
              type == AssistantPracticePension ? 11 : 5116, parent),
      type_(type) {
    const bool six = type == AssistantAuthorityPension;
    MakeButtons(!six);
    MakeSubFormButtons("Attachments.");
    HintLabel =
        MakeHintLabel("Hint", "The Gross annual salary for registrars is issued by the FHSA.", 1400, this);

    // Read from the working copy rather than the current record, so a form opened again shows what
    // an earlier OK stored there.
    const AssistantEntry stored = LoadAssistant(Edit());
    auto* payFrame = new QGroupBox("Doctor Pay Details", this);
    auto* grid = new QGridLayout(payFrame);
    box0 = MakeAmountBox(payFrame, "box0", stored.Salary);
    grid->addWidget(MakeLabel("&Monthly salary", box0, payFrame), 0, 0);
    // The labels take the spare width, so each "£" stands against its box.
    grid->setColumnStretch(0, 1);
    grid->addWidget(new QLabel("\u00a3", payFrame), 0, 1, Qt::AlignRight);
    grid->addWidget(box0, 0, 2);
    BudgetCombo = new QComboBox(payFrame);
    BudgetCombo->setObjectName("BudgetCombo");
    FillBudgetList(BudgetCombo, Session.Practice);
    // Only 0 to 10 are taken as list positions. A stored head of 12, say, selects nothing (-1),
    // and OK then refuses to go on until a budget is picked.
    BudgetCombo->setCurrentIndex(stored.BudgetHead >= 0 && stored.BudgetHead <= 10 ? stored.BudgetHead : -1);
    if (six) {
        // Created for type 6 alone. For type 5 box1 stays null, so code outside this branch must
        // test it before use.
        box1 = MakeAmountBox(payFrame, "box1", stored.Pension);
        grid->addWidget(
            new QLabel("Monthly employee pension contribution.\n(as instructed by the Health Authority)",
                       payFrame),
            1, 0);
        grid->addWidget(new QLabel("\u00a3", payFrame), 1, 1, Qt::AlignRight);
        grid->addWidget(box1, 1, 2);
        // Moving on by keys goes from salary to pension to OK; the budget list is not in this
        // chain and is reached by Tab or its access letter.
        box0->SetNext(box1);
        box1->SetPrevious(box0);
        box1->SetNext(OK);
        box1->SetCancelButton(Cancel);
        SetHint(box0, SalaryHint);
        SetHint(
            box1,
            "The monthly employee pension contribution should be entered in this field.  The Health "
            "Authority will inform you of this figure as the Health Authority will be sending the "
            "contribution to the Pension Agency.  It should include the standard 6% contribution and any "
            "AVC and/or extra years' contributions - put the total monthly pension deduction in this box.");
        SetHint(
            OK,
            "Use this employee category when the Health Authority/PCT  processes the pension contributions.  "
            "The practice does NOT send the pension contributions to the Pension Agency each month - the "
            "practice is simply required to deduct the employee pension contribution as instructed by the "
            "Health Authority/PCT.");
    } else {
        box0->SetNext(OK);
        SetHint(box0, SalaryHint +
                          "\n\nThe assistant's costs can allocated to any of the 10 staff budgets (or to no "
                          "budget).");
        SetHint(
            OK,
            "Use this employee category when the practice is responsible for calculating pension "
            "contributions and sending the contributions each month to the Pension Agency along with other "
            "staff pension contributions.  Some Health Authorities arrange to pay pension contributions "
            "directly, and simply instruct the practice to deduct the employee contribution each month.  If "
            "this is the case use the other Assistant category - employment category 6.");
    }
    box0->SetPrevious(box0); // Up in the first box stays there
    box0->SetCancelButton(Cancel);
    // Both forms give the list its access letter, so the budget can be reached by keys on either.
    grid->addWidget(MakeLabel("&Budget name", BudgetCombo, payFrame), 2, 0);
    grid->addWidget(BudgetCombo, 2, 2);
    // Tab follows the screen: salary, pension contribution, budget.
    if (six) {
        // Qt's default Tab order is the order of creation, and the budget list is created before
        // box1. Without these calls Tab would reach the budget ahead of the pension box.
        setTabOrder(box0, box1);
        setTabOrder(box1, BudgetCombo);
    }
    auto* note =
        new QLabel(six ? "See the HELP screen for details on pension contributions."
                       : "It would be unusual to use this category for doctors in England/Wales.  See the "
                         "HELP screen.",
                   this);
    note->setWordWrap(true);

    QLayout* buttons = ButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(payFrame);
    layout->addWidget(note);
    layout->addLayout(SubFormFrames());
    layout->addWidget(HintLabel);
    layout->addLayout(buttons);
    // The width is the larger of 10000 twips and what the contents need: if the twips come to 667
    // pixels and the layout needs 700, the form is 700 wide.
    setFixedWidth(std::max(common::ui::TwipsToPixelsX(10000, this), layout->minimumSize().width()));

    TickSubFormButtons();
    // The activated signal comes only from a choice by the user, so setting the index in code
    // above or elsewhere does not move the focus.
    connect(BudgetCombo, &QComboBox::activated, this,
            [this] { common::ui::MoveOnFromChoice(BudgetCombo, OK); });
    EnterChooses(BudgetCombo);
    connect(OK, &QPushButton::clicked, this, &AssistantForm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &AssistantForm::CancelPressed);
    common::ui::ResetEntryOverwriteFlags();
}

// The values follow the field order of AssistantEntry: salary, pension, budget head. Type 5 gives
// a pension of 0, and the list position serves directly as the budget head, -1 when nothing is
// selected.
AssistantEntry AssistantForm::Entry() const {
    return {box0->Amount(), box1 ? box1->Amount() : 0.0, BudgetCombo->currentIndex()};
}

// Each check returns before anything is stored, so a refused OK leaves the working copy as it was
// and the form open.
void AssistantForm::OkPressed() {
    if (BudgetCombo->currentIndex() < 0) {
        Prompter.Tell(messages::ErrorTitle, messages::NoBudgetChosen, platform::Icon::Information);
        BudgetCombo->setFocus();
        BudgetCombo->showPopup();
        return;
    }
    if (!BudgetChosen(BudgetCombo)) return;
    // A type 6 pension of 0.00 brings up the question, while 25.00 goes straight on.
    if (!ConfirmPensionEntry(type_, box1 ? box1->Amount() : 0.0, Prompter)) return;
    const AssistantEntry entry = Entry();
    // The comparison has to come before the store: afterwards the working copy holds the new
    // entry, and the values it replaced are gone.
    const bool changed = AssistantChanged(type_, entry, Edit(), Current(), ChangeTestFor::Ok);
    StoreAssistant(type_, entry, Edit());
    // The tick is worked out after the store, so it reflects the pay just entered.
    FinishOk(changed, AssistantTick(type_, Edit(), ChangeTestFor::Ok), Focus::PayDetailsBtn);
}

// No budget check is made here, so the entry compared may carry a budget head of -1. When the
// clerk declines to cancel, the form stays open with its boxes untouched.
void AssistantForm::CancelPressed() {
    if (!ConfirmCancel(AssistantChanged(type_, Entry(), Edit(), Current(), ChangeTestFor::Cancel))) return;
    // The tick comes from the working copy, not from the boxes being abandoned.
    FinishCancel(AssistantTick(type_, Edit(), ChangeTestFor::Cancel), Focus::PayDetailsBtnWithoutTick);
}

} // namespace paydetails::ui

#include "moc_PayDetails_Assistantfrm.cpp"
