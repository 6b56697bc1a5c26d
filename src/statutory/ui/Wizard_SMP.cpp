/*
 * Drives a paged wizard that sets one employee's statutory maternity, paternity or adoption pay
 * for the current pay run. The pages sit in one stacked widget: Next checks and stores the current
 * page and picks the following one, and ShowPage sets the captions and buttons and has LoadPage
 * fill the new page. Maternity and adoption pay choose between two schemes, each with its own run
 * of pages, while paternity pay goes straight to the second run. The pages share
 * CurrentAdjustment, a working copy of the employee's pay-run adjustment that Save hands to the
 * session. Leave details belong to the employee record instead, which can be written before the
 * wizard finishes.
 */
#include "statutory/ui/Wizard_SMP.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/SSPRecovery.h"
#include "statutory/SMPWizardRules.h"
#include "statutory/TaxMonthDates.h"
#include "statutory/ui/StatutoryPayDialogs.h"
#include "statutory/ui/WizardSupport.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace statutory::ui {

using common::ui::EntryBox;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Text that gives no date serial comes back as an empty string, so the box shows empty instead of
// the stored characters.
std::string DateOrBlank(const store::FixedText<10>& text) {
    auto serial = common::SerialOf(text.Trimmed());
    return serial ? DateText(*serial) : std::string();
}

} // namespace

// The order matters here. The pages are built first because they create the boxes, then the button
// row, and only then the focus links and date boxes, which need both. ShowPage comes last since it
// fills a page and puts the focus in it.
Wizard_SMP::Wizard_SMP(payrun::ui::PayrunScreenContext context, int employee, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee) {
    setObjectName("Wizard_SMP");
    // Qt deletes the wizard after close() through the event loop, so a method that calls close()
    // can still return normally. The wizard must be created with new, and a pointer to it must not
    // be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    context_.Prompter.SetOwner(this);
    // This is a copy, so assigning to its fields leaves the session's entry as it was. Save is the
    // step that hands the changed copy over.
    CurrentAdjustment = context_.Session.PayrunAdjustments[static_cast<size_t>(employee)];
    // Only a stored 2 selects the second scheme. A stored 1, 0 or other value counts as 1.
    SMPSchemeChoice = CurrentAdjustment.StatutoryPayScheme == 2 ? 2 : 1;
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);
    // Pages must be added in enum order, without gaps, because ShowPage uses the enum value as the
    // stack index and CurrentPage casts the index back.
    for (int p = Wizard_SMP0; p <= Wizard_SMP_old4; ++p)
        Pages->addWidget(BuildPage(static_cast<Page>(p)));
    const WizardButtons buttons = AddWizardButtons(this, layout, context_);
    BackButton = buttons.Back;
    NextBtn = buttons.Next;
    RemoveButton = buttons.Remove;
    // One letter each on every page, one no page's caption takes: N is normal working's, F the first day
    // of leave's and R the return date's and the employer pensionable pay's.
    RemoveButton->setText("Rem&ove");
    CancelButton = buttons.Cancel;
    HelpButton = buttons.Help;
    connect(BackButton, &QPushButton::clicked, this, [this] { Back(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { Next(); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { Remove(); });
    // The leave dates follow a first day put in the box (by the calendar, which hands on to Next, or taken
    // away there); a typed one is followed as the box is left.
    common::ui::WhenPutInBox(FirstDayBox, [this] {
        if (FirstDayBox->text().trimmed() != datesWorkedFrom_) ShowLeaveDatesAtNext();
    });
    // The last box of a page hands Enter and Down on to Next; the tab order would reach Back first.
    for (EntryBox* last : {AverageBox, OldAverageBox, ReturnBox, LowWeeksBox, WeeksAmountBox,
                           EmployerPensionBox, OldEmployerPensionBox, OldPaymentBox, TotalBox})
        last->SetNext(NextBtn);
    OldExtraBox->SetNext(NextBtn); // past the payment, which takes no keys while made up from this box
    // The pay page's boxes in their order, the total last; the contractual box is skipped when disabled
    // (set at loading).
    ContractualBox->SetNext(NormalWorkBox);
    // SetNext and SetPrevious are separate, so each step needs a link in both directions. The
    // links from StatutoryBox down and from NormalWorkBox up are missing here because they depend
    // on whether there is a contract; LoadPage sets them each time the pay page is shown.
    NormalWorkBox->SetNext(KITBox);
    KITBox->SetNext(BackdatedBox);
    BackdatedBox->SetNext(TotalBox);
    TotalBox->SetPrevious(BackdatedBox);
    BackdatedBox->SetPrevious(KITBox);
    KITBox->SetPrevious(NormalWorkBox);
    ContractualBox->SetPrevious(StatutoryBox);
    StatutoryBox->SetPrevious(StatutoryBox); // nothing above the first box
    // activated fires only when the user picks an item, not when the code changes the list, so
    // filling the list in LoadPage does not move the focus.
    connect(PayList[4], &QComboBox::activated, this,
            [this] { common::ui::MoveOnFromChoice(PayList[4], NextBtn, Qt::TabFocusReason); });
    for (EntryBox* date : {FirstDayBox, ReturnBox, CalcReturnBox})
        date->SetCancelButton(CancelButton);
    common::ui::MakeDateBox(FirstDayBox, FirstDayCalendar, {this, NextBtn, &context_.Screen},
                            context_.Prompter, {.Then = [this](bool taken, const QString&) {
                                // Only a first day the dates were not worked out from moves them on: the
                                // focus passing through on its way back to a refused return date changes
                                // nothing.
                                if (taken && FirstDayBox->text().trimmed() != datesWorkedFrom_)
                                    ShowLeaveDates(true);
                                // The result is returned unchanged, so this step cannot turn a
                                // refused date into an accepted one.
                                return taken;
                            }});
    common::ui::MakeDateBox(ReturnBox, ReturnCalendar, {this, NextBtn, &context_.Screen}, context_.Prompter);
    // This box hands on to CalculateButton, as Next is disabled on the calculation page.
    common::ui::MakeDateBox(CalcReturnBox, CalcReturnCalendar, {this, CalculateButton, &context_.Screen},
                            context_.Prompter);
    // Enter on an option or a tick box moves on, as it does from a page's last box.
    // Enter on an option not yet chosen takes it first (the kind, scheme and set-up pages).
    auto* keys = common::ui::ScreenKeys::Of(this);
    keys->SetDefault(NextBtn);
    keys->SetOptionsTakeEnter(true);
    ShowPage(Wizard_SMP0);
}

// Joins the session's current employee with the snapshot and pay category found at employee_.
// CurrentEmployee is not looked up by index, so it must stay the record of employee_ for as long
// as the wizard is open; the writes to the data store rely on the same match.
PayrunEmployee Wizard_SMP::Who() const {
    const auto e = static_cast<size_t>(employee_);
    return {context_.Session.CurrentEmployee, context_.State.Snapshot[e],
            context_.State.EmployeePayCategory[e]};
}

// The returned function captures this wizard and reads its session when called, so it must not be
// kept after the wizard is gone.
MonthlyReader Wizard_SMP::Reader() const {
    return [this](int period) { return context_.Session.Data.ReadMonthlyRecord(employee_, period); };
}

std::string Wizard_SMP::X() const {
    return KindShortName(Kind());
}

QWidget* Wizard_SMP::BuildPage(Page p) {
    auto* page = new QWidget;
    // Indexed by the page's enum value, so a page added to the enum needs its name at the same
    // position here.
    static const char* names[] = {"Wizard_SMP0",    "Wizard_SMP1",     "Wizard_SMP2",     "Wizard_SMP3",
                                  "Wizard_SMP4",    "Wizard_SMP5",     "Wizard_SMP6",     "Wizard_SMP7",
                                  "Wizard_SMP8",    "Wizard_SMP_Old1", "Wizard_SMP_Old2", "Wizard_SMP_Old3",
                                  "Wizard_SMP_old4"};
    page->setObjectName(names[p]);
    auto* v = new QVBoxLayout(page);
    // The two pension pages are tested first because Wizard_SMP_old4 also satisfies the >=
    // Wizard_SMP_Old1 test below and would otherwise be built as an ordinary page of the old
    // scheme.
    if (p == Wizard_SMP8 || p == Wizard_SMP_old4)
        BuildPensionPage(p, page, v);
    else if (p >= Wizard_SMP_Old1)
        BuildOldSchemePage(p, page, v);
    else
        BuildNewSchemePage(p, page, v);
    v->addStretch();
    return page;
}

// The pension page of either scheme.
void Wizard_SMP::BuildPensionPage(Page p, QWidget* page, QVBoxLayout* v) {
    // Both pension pages have the same two boxes and differ in their wording. The new scheme's
    // captions also carry a shortcut letter for each box, which the old scheme's lack.
    const bool old = p == Wizard_SMP_old4;
    if (old) {
        v->addWidget(SaidX(new QLabel(page), "Step 5  -  %1 Calculations"));
        v->addWidget(new QLabel("Pension Settings ", page));
        v->addWidget(new QLabel("This employee is in the NHS Pension Scheme.  ", page));
        v->addWidget(SaidX(new QLabel(page), "NHS PensionRules about %1"));
        v->addWidget(payrun::ui::WrappedNote(
            page, "The Pension Scheme requires that an employee on a reduced salary because of Statutory "
                  "Payments pays employee pension contributions based on their actual monthly pay.  The "
                  "employer on the other hand continues to pay contributions on the normal monthly "
                  "salary."));
    } else {
        v->addWidget(new QLabel("Step 5  -  NHS Pension and Maternity Pay", page));
        v->addWidget(new QLabel("This employee is in the NHS Pension Scheme.  ", page));
        v->addWidget(Said(new QLabel(page), "NHS Pension Rules about SMP.", "NHS Pension Rules about SAP."));
        v->addWidget(Said(payrun::ui::WrappedNote(page),
                          "The Pension Scheme requires that an employee on a reduced salary because of "
                          "Maternity Payments pays employee pension contributions based on their actual "
                          "monthly pay.  The employer on the other hand continues to pay contributions on "
                          "the normal monthly salary.",
                          "The Pension Scheme requires that an employee on a reduced salary because of "
                          "Adoption Payments pays employee pension contributions based on their actual "
                          "monthly pay.  The employer on the other hand continues to pay contributions on "
                          "the normal monthly salary."));
    }
    v->addWidget(new QLabel("When you click on \"Finish\" the program will automatically set:-"));
    // The grid has no parent until addLayout puts it in v. From then on the page owns the grid's
    // widgets, including the labels made without a parent.
    auto* g = new QGridLayout;
    auto* employeeBox = AmountBox(page);
    auto* employerBox = AmountBox(page);
    g->addWidget(common::ui::Caption(old ? "1)  The Employee Pensionable Pay to "
                                         : "1)  The Employe&e Pensionable Pay to ",
                                     employeeBox),
                 0, 0);
    g->addWidget(new QLabel("£"), 0, 1);
    g->addWidget(employeeBox, 0, 2);
    g->addWidget(new QLabel("(The actual employee pay this month.)"), 0, 3);
    g->addWidget(common::ui::Caption(old ? "2)  The Employer Pensionable Pay to "
                                         : "2)  The Employe&r Pensionable Pay to ",
                                     employerBox),
                 1, 0);
    g->addWidget(new QLabel("£"), 1, 1);
    g->addWidget(employerBox, 1, 2);
    g->addWidget(new QLabel("(The normal pay for a month.)"), 1, 3);
    g->setColumnStretch(4, 1);
    v->addLayout(g);
    v->addWidget(new QLabel("NOTE:", page));
    if (old)
        v->addWidget(SaidX(new QLabel(page), "This is the correct setting for %1."));
    else
        v->addWidget(Said(new QLabel(page), "This is the correct setting for SMP.  ",
                          "This is the correct setting for SAP"));
    v->addWidget(payrun::ui::WrappedNote(
        page, "If you make further adjustments (eg to special salary, overtime, cash adjustment or "
              "relief pay you must reset the pensionable pay - see HELP screen."));
    if (!old) v->addWidget(new QLabel("Manual page 61", page));
    // The link from the employer box on to Next is made in the constructor, through the member
    // pointers set below. Each scheme has its own pair of members because both pages exist at
    // once, and PensionFinish must read the pair of the page being finished.
    employeeBox->SetNext(employerBox);
    employerBox->SetPrevious(employeeBox);
    (p == Wizard_SMP8 ? EmployeePensionBox : OldEmployeePensionBox) = employeeBox;
    (p == Wizard_SMP8 ? EmployerPensionBox : OldEmployerPensionBox) = employerBox;
}

Wizard_SMP::Page Wizard_SMP::CurrentPage() const {
    return static_cast<Page>(Pages->currentIndex());
}

// Back and Next both change pages through here, so a page is filled again each time it is shown.
// Something typed on a page but not stored by Next is replaced by the stored value on the next
// visit.
void Wizard_SMP::ShowPage(Page page) {
    // Cleared before the page takes the focus, so the box it puts the focus in takes its first key as new.
    common::ui::ResetEntryOverwriteFlags();
    // The page is switched before LoadPage runs, because LoadPage sets the focus and a box on a
    // hidden page cannot take it at once.
    Pages->setCurrentIndex(page);
    const store::EmployeeRecord& employee = context_.Session.CurrentEmployee;
    const QString name = Q(store::EmployeeFullName(employee));
    const bool sap = Kind() == KindSAP;
    // The page is tested before the kind, so the first page and Wizard_SMP_Old1 show the general
    // title even when the kind is known. On Wizard_SMP_Old2, paternity pay gives "Wizard for
    // Statutory Paternity Pay - " and the employee's name.
    QString caption = page == Wizard_SMP0 || page == Wizard_SMP_Old1
                          ? "Wizard for Statutory Maternity Pay (and SPP,SAP) - "
                      : Kind() == KindSPP ? "Wizard for Statutory Paternity Pay - "
                      : sap               ? "Wizard for Statutory Adoption Pay - "
                                          : "Wizard for Statutory Maternity Pay - ";
    // The contract page and the pay page keep these captions for adoption pay.
    if (page == Wizard_SMP5 && sap) caption = "Wizard for Adoption Maternity Pay - ";
    if (page == Wizard_SMP7 && sap) caption = "Wizard for Statutory Maternity Pay - ";
    setWindowTitle(caption + name);
    ApplyKindTexts();
    // The same button does two different jobs on these two pages; Remove tells them apart by the
    // current page.
    RemoveButton->setVisible(page == Wizard_SMP3 || page == Wizard_SMP_Old1);
    NextBtn->setEnabled(page != Wizard_SMP6);
    const bool member = employee.PensionScheme == 1;
    // The last page says Finish. That is the pension page for a scheme member and the pay page for
    // anyone else, whose PensionScheme is not 1.
    NextBtn->setText(page == Wizard_SMP8 || page == Wizard_SMP_old4 ||
                             ((page == Wizard_SMP7 || page == Wizard_SMP_Old3) && !member)
                         ? "F&inish"
                         : "Ne&xt >>>");
    LoadPage(page);
    // The pay page's counts and explanation lines are filled at loading: the window grows to show them
    // whole (and stays on the screen) rather than cutting them off.
    if (isVisible()) {
        // The layout is worked out now so that sizeHint counts the texts just loaded. expandedTo
        // takes the larger width and the larger height, so the window grows but does not shrink:
        // 600 by 400 with a hint of 560 by 450 becomes 600 by 450.
        layout()->activate();
        const QSize wanted = size().expandedTo(sizeHint());
        if (wanted != size()) {
            resize(wanted);
            common::ui::PlaceWindow(*this, pos());
        }
    }
}

// The switches of this file name their pages Page::..., so the help check reads each page's heading from
// the case that builds the page (Wizard_SMP_Pages.cpp, Wizard_SMP_OldScheme.cpp).
void Wizard_SMP::LoadPage(Page page) {
    store::EmployeeRecord& employee = context_.Session.CurrentEmployee;
    switch (page) {
    case Page::Wizard_SMP0:
        // Showing the first page starts again from the session's entry, so coming Back this far
        // drops what the later pages put in the working copy. Leave details already written to the
        // employee record stay.
        CurrentAdjustment = context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)];
        SMPWeeklySchemeAmount = SMPTotalPayThisMonth = 0;
        // A kind outside 0 to 2 ticks the first option, which also keeps the index inside the
        // array.
        KindOption[static_cast<size_t>(Kind() >= 0 && Kind() <= 2 ? Kind() : 0)]->setChecked(true);
        break;
    case Page::Wizard_SMP1:
        SchemeOption[SMPSchemeChoice == 1 ? 0 : 1]->setChecked(true);
        break;
    case Page::Wizard_SMP2: {
        // Going straight to the calculation is offered, and chosen beforehand, only when a first
        // day of leave is stored. That route leads to Wizard_SMP6, which asks only for the return
        // date.
        const bool started = !employee.MaternityStartDate.IsBlank();
        SetupOption[1]->setEnabled(started);
        CalculateLabel->setEnabled(started);
        SetupOption[started ? 1 : 0]->setChecked(true);
        NextBtn->setFocus();
        break;
    }
    case Page::Wizard_SMP3:
        ShowAmount(AverageBox, CurrentAdjustment.StatutoryPayAverageMonthlyPay);
        AverageBox->setFocus();
        break;
    case Page::Wizard_SMP4: {
        FirstDayBox->setText(Q(DateOrBlank(employee.MaternityStartDate)));
        ReturnBox->setText(Q(DateOrBlank(employee.ReturnToWorkDate)));
        ShowLeaveDates(false);
        // With no first day stored, the user has to type one, so the box gets the focus. Otherwise
        // Next gets it and the page can be passed with one key.
        if (employee.MaternityStartDate.IsBlank()) {
            FirstDayBox->setFocus();
        } else {
            NextBtn->setFocus();
            ShowLeaveDatesAtNext(); // also when Next had the focus already, from the page before
        }
        break;
    }
    case Page::Wizard_SMP5: {
        const bool sap = Kind() == KindSAP;
        const QStringList pays =
            sap ? QStringList{"Full salary", "Half salary plus SAP", "SAP only", "Unpaid adoption leave",
                              "Clear this entry"}
                : QStringList{"Full salary", "Half salary plus low rate SMP", "Low rate SMP only",
                              "Unpaid maternity leave", "Clear this entry"};
        // The items are renamed in place, so each list keeps its chosen position. A position must
        // therefore mean the same thing in both sets of texts, as position 1 is half salary plus
        // the statutory pay in each.
        for (QComboBox* list : PayList)
            for (int i = 0; i < pays.size(); ++i)
                list->setItemText(i, pays[i]);
        const bool on = employee.HasContractualMaternityPay != 0;
        // A tick box signals a change only when its state really changes. Setting the opposite
        // first makes sure the second call is a change, so whatever follows the tick runs even
        // when the box already stood at the stored value.
        ContractCheck->setChecked(!on);
        ContractCheck->setChecked(on);
        // Ticked, the first band's weeks take the focus; unticked, the tick box itself.
        if (!on) ContractCheck->setFocus();
        break;
    }
    case Page::Wizard_SMP6: {
        CalcReturnBox->setText(Q(DateOrBlank(employee.ReturnToWorkDate)));
        const bool sap = Kind() == KindSAP;
        // Next sets this flag on the way here: true from the contract page, false from the set-up
        // page. Back uses it too, to return to the page the user came from.
        if (CalculationFromContractPage) {
            ReachedLine[0]->setText(
                sap ? "You have entered enough information to allow the Wizard to calculate the adoption "
                      "payments this month."
                    : "You have entered enough information to allow the Wizard to calculate the maternity "
                      "payments this month.");
            ReachedLine[1]->setText(
                sap ? "In subsequent months you will be able to skip the screens to design the SAP and/or "
                      "contractual details.  It is normally only necessary to change the \"Date of Return to "
                      "Work\" - other details tend to remain the same during an adoption period."
                    : "In subsequent months you will be able to skip the screens to design the SMP and/or "
                      "contractual details.  It is normally only necessary to change the \"Date of Return to "
                      "Work\" - other details tend to remain the same during a maternity period.");
        } else {
            ReachedLine[0]->setText(
                QString("You have skipped the design stage as there are no changes to the details of the %1 "
                        "scheme this month.  You can change the \"Date of Return to Work\" on this screen at "
                        "any time.")
                    .arg(sap ? "SAP" : "SMP"));
            ReachedLine[1]->setText(
                QString("The %1 Wizard now has enough information to calculate the %1 payments this month.")
                    .arg(sap ? "SAP" : "SMP"));
        }
        CalculateButton->setFocus();
        break;
    }
    case Page::Wizard_SMP7: {
        // Month must already hold this month's calculation. The page before lets the user on only
        // through Calculate, so the figures are worked out before they are shown here.
        const PayBoxes boxes = PayBoxesFrom(Month, CurrentAdjustment.BackdatedSMP);
        ShowAmount(StatutoryBox, boxes.Statutory);
        if (Month.HasContract)
            ShowAmount(ContractualBox, boxes.Contractual);
        else
            ContractualBox->clear();
        ContractualBox->setEnabled(Month.HasContract);
        ContractualLabel->setEnabled(Month.HasContract); // its letter reaches nothing without the box
        // Without a contract the disabled box is left out in both directions: StatutoryBox leads
        // to NormalWorkBox and back. With one, ContractualBox sits between them. Both links are
        // set on each visit, because a new calculation may change the answer.
        StatutoryBox->SetNext(Month.HasContract ? static_cast<QWidget*>(ContractualBox) : NormalWorkBox);
        NormalWorkBox->SetPrevious(Month.HasContract ? static_cast<QWidget*>(ContractualBox) : StatutoryBox);
        ShowAmount(NormalWorkBox, boxes.NormalWork);
        ShowAmount(KITBox, boxes.KIT);
        ShowAmount(BackdatedBox, boxes.Backdated);
        DayCountLabel->setText(Q(DayCountText(Month, Kind())));
        BandDaysLabel->setText(Q(BandDaysText(Month, employee, Kind())));
        NormalDaysLabel->setText(Q(NormalDaysText(Month)));
        FixTotalPay();
        NextBtn->setFocus();
        break;
    }
    case Page::Wizard_SMP_Old1:
        ShowAmount(OldAverageBox, CurrentAdjustment.StatutoryPayAverageMonthlyPay);
        OldAverageBox->setFocus();
        break;
    case Page::Wizard_SMP_Old2: {
        const bool smp = Kind() == KindSMP;
        // One box serves three fields: the higher-rate weeks for maternity pay, or the single
        // count of weeks for paternity or adoption pay. The lower-rate box is filled in each case
        // but shown only for maternity pay.
        ShowWhole(HighWeeksBox, smp                 ? CurrentAdjustment.SMPHigherRateWeeks
                                : Kind() == KindSPP ? CurrentAdjustment.SPPWeeks
                                                    : CurrentAdjustment.SAPWeeks);
        ShowWhole(LowWeeksBox, CurrentAdjustment.SMPLowerRateWeeks);
        LowWeeksBox->setVisible(smp);
        LowWeeksLabel->setVisible(smp);
        // SMP: Enter goes from the high to the low weeks; SPP and SAP have one box of weeks.
        HighWeeksBox->SetNext(smp ? static_cast<QWidget*>(LowWeeksBox) : NextBtn);
        WeeksAmountBox->SetPrevious(smp ? LowWeeksBox : HighWeeksBox);
        // Only SMP's amount may be typed over (a salary change); SPP and SAP pay what their weeks give:
        // SPP's takes the focus and keeps its amount, SAP's hands the focus on to Next.
        WeeksAmountBox->setReadOnly(!smp);
        common::ui::SetBackColour(WeeksAmountBox, WeeksAmountRestingColour());
        WeeksHint->setText(Q(WeeksPageHint(Kind(), context_.Session.Tax.SMPStandardRate)));
        SSCommand1->setVisible(smp);
        RecalculateWeeks(statutory::WeeksPricing::Leaving);
        HighWeeksBox->setFocus();
        break;
    }
    case Page::Wizard_SMP_Old3: {
        ShowAmount(OldStatutoryBox, SMPWeeklySchemeAmount);
        const int stored = Kind() == KindSPP   ? CurrentAdjustment.SPPPaymentOption
                           : Kind() == KindSAP ? CurrentAdjustment.SAPPaymentOption
                                               : CurrentAdjustment.SMPPaymentOption;
        // Keeps the option within 0 to 4 whatever was stored: 7 becomes 4 and -1 becomes 0.
        ChooseOldOption(std::clamp(stored, 0, 4));
        break;
    }
    case Page::Wizard_SMP_old4:
        NextBtn->setFocus();
        break;
    default:
        break;
    }
}

// A case that does not reach ShowPage leaves the wizard on its page, which is how a refused entry
// or a No to a question keeps the user there. Values are stored before ShowPage, because the next
// page is filled from them.
void Wizard_SMP::Next() {
    store::Session& session = context_.Session;
    store::EmployeeRecord& employee = session.CurrentEmployee;
    switch (CurrentPage()) {
    case Page::Wizard_SMP0:
        if (!KindNext()) return;
        // Paternity pay skips the choice of scheme and the pages for leave dates and contract, and
        // uses the old scheme's pages.
        ShowPage(Kind() == KindSPP ? Wizard_SMP_Old1 : Wizard_SMP1);
        break;
    case Page::Wizard_SMP1:
        SMPSchemeChoice = SchemeOption[0]->isChecked() ? 1 : 2;
        CurrentAdjustment.StatutoryPayScheme = static_cast<std::int16_t>(SMPSchemeChoice);
        ShowPage(SMPSchemeChoice == 1 ? Wizard_SMP2 : Wizard_SMP_Old1);
        break;
    case Page::Wizard_SMP2:
        CalculationFromContractPage = false;
        ShowPage(SetupOption[0]->isChecked() ? Wizard_SMP3 : Wizard_SMP6);
        break;
    case Page::Wizard_SMP3: {
        const double average = BoxValue(AverageBox);
        // Asked before anything is stored, so answering No leaves the record and the working copy
        // unchanged.
        if (!GoOnBelowLowerEarningsLimit(average)) return;
        employee.StatutoryPayAverageSalary = static_cast<float>(average);
        // The record is written here and not at Save, so cancelling on a later page does not undo
        // the new average. The amount is kept in single precision, both here and in the
        // adjustment.
        session.Data.WriteEmployeeRecord(employee_, employee);
        CurrentAdjustment.StatutoryPayAverageMonthlyPay = static_cast<float>(average);
        ShowPage(Wizard_SMP4);
        break;
    }
    case Page::Wizard_SMP4:
        if (DatesNext()) ShowPage(Wizard_SMP5);
        break;
    case Page::Wizard_SMP5:
        if (!ContractNext()) return;
        CalculationFromContractPage = true;
        ShowPage(Wizard_SMP6);
        break;
    case Page::Wizard_SMP6:
        break; // moves on only through Calculate
    case Page::Wizard_SMP7:
        PayNext();
        break;
    case Page::Wizard_SMP8:
        PensionFinish(EmployeePensionBox, EmployerPensionBox, PensionPage::NewScheme);
        break;
    case Page::Wizard_SMP_Old1:
        // The same question as on the new scheme's average page, but here the average goes only
        // into this month's adjustment and not into the employee record.
        if (!GoOnBelowLowerEarningsLimit(BoxValue(OldAverageBox))) return;
        CurrentAdjustment.StatutoryPayAverageMonthlyPay = static_cast<float>(BoxValue(OldAverageBox));
        ShowPage(Wizard_SMP_Old2);
        break;
    case Page::Wizard_SMP_Old2:
        OldWeeksNext();
        break;
    case Page::Wizard_SMP_Old3:
        OldPaymentNext();
        break;
    case Page::Wizard_SMP_old4:
        PensionFinish(OldEmployeePensionBox, OldEmployerPensionBox, PensionPage::OldScheme);
        break;
    }
}

// Returns true at once when there is no question to ask. Otherwise only Yes goes on; No is the
// default, and any other answer counts as a refusal.
bool Wizard_SMP::GoOnBelowLowerEarningsLimit(double average) {
    auto question = LowerEarningsLimitQuestion(Kind(), average, context_.Session.Tax);
    return !question || context_.Prompter.Ask(question->Title, question->Text, Icon::Question, Buttons::YesNo,
                                              Answer::No) == Answer::Yes;
}

// Only tells the user what to adjust by hand and changes no amounts. Types 6 and 4 each get their
// own message, and other types get none.
void Wizard_SMP::NonMemberMessages() {
    const int type = context_.Session.CurrentEmployee.EmployeeType;
    const std::string special = "If the employee is being paid less than normal full salary you will have to "
                                "open the \"Special Salary\" box "
                                "and adjust the pension contribution (to the figure advised by the Health "
                                "Authority, or 6% of this month's "
                                "salary if no information is available from the Authority.)";
    if (type == 6)
        context_.Prompter.Tell(
            "Pension may need adjusted.",
            Paragraphs({"This employee has their pension contribution sent to the Pension Agency by "
                        "the Health Authority.",
                        "The program has not adjusted the standard monthly contribution.", special}),
            Icon::Information);
    if (type == 4)
        context_.Prompter.Tell(
            "Pension and Car Allowance may need adjusted.",
            Paragraphs(
                {"This employee is a registrar and their pension contribution is sent to the Pension Agency "
                 "by "
                 "the Health Authority.",
                 "The program has not adjusted the standard monthly contribution.",
                 "If the registrar is being paid less than normal full salary you will have to open the "
                 "\"Special Salary\" box and adjust the pension contribution (to the figure advised by the "
                 "Health Authority, or 6% of this month's salary if no information is available from the "
                 "Authority.)",
                 "Car Allowance - The program has not changed the car allowance.  Some registrars are "
                 "allowed "
                 "to retain the allowance - some are not.  If the car allowance is not to be paid in the "
                 "maternity period then open the \"Special Salary\" window and set the car allowance to "
                 "zero."}),
            Icon::Information);
}

// The amounts go into the working copy before the question about hours. If the user declines,
// nothing is saved and the wizard stays open, so Finish can be pressed again; it then reads the
// boxes afresh and repeats the warning about extras.
void Wizard_SMP::PensionFinish(EntryBox* employeeBox, EntryBox* employerBox, PensionPage page) {
    if (HasPensionableExtras(CurrentAdjustment)) WarnPensionableExtras(context_.Prompter, "SMP");
    const double employer = BoxValue(employerBox);
    CurrentAdjustment.EmployeePensionablePay = static_cast<float>(BoxValue(employeeBox));
    CurrentAdjustment.EmployerPensionablePay = static_cast<float>(employer);
    // Compares the number as read from the box, not the stored float, which is rounded: 1234.56
    // held as a float is about 1234.56006 and would not equal the same amount held as a double.
    const bool changed = EmployerPensionablePayChanged(page, employer, NormalSalary(Who().Standing));
    const HoursDecision decision = DecidePensionableHours(context_.Session.CurrentEmployee, changed);
    if (!ConfirmUsualHours(context_.Prompter, decision)) return;
    // Must come before Save, since it completes the working copy that Save hands over.
    ApplyPensionableHours(CurrentAdjustment, decision, employer, Who());
    Save();
}

// Returning true swallows the event, so the box or button never sees it; events not handled here
// go on to the base class. Only key presses and focus changes are examined, apart from the payment
// box, where a click counts too.
bool Wizard_SMP::eventFilter(QObject* watched, QEvent* event) {
    // Gives 0 for anything but a key press, which matches none of the keys tested below. The type
    // is checked before the cast because other events are not QKeyEvent objects.
    const auto key = [event] {
        return event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    };
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // tested.
    const bool enter = key() == Qt::Key_Return || key() == Qt::Key_Enter;
    for (QRadioButton* option : OldOption)
        if (watched == option && enter) {
            // click() acts like a mouse click, so whatever is connected to the option's clicked
            // signal runs as well; setChecked would not emit it.
            option->click();
            return true;
        }
    if (watched == FirstDayBox && enter) {
        NextBtn->setFocus(Qt::TabFocusReason); // Down goes to the return date, Enter to Next
        return true;
    }
    for (size_t b = 0; b < 5; ++b) {
        // Enter in a band's weeks goes to the pay list with the same index, so WeeksBox and
        // PayList must stay in the same order, band by band.
        if (watched == WeeksBox[b] && enter) {
            PayList[b]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Only the hint changes here. The event is not swallowed, so the box still takes the focus
    // normally.
    if (event->type() == QEvent::FocusIn && Kind() == KindSMP) {
        const double rate = context_.Session.Tax.SMPStandardRate;
        if (watched == HighWeeksBox)
            WeeksHint->setText(Q(SMPWeeksBoxHint(WeeksBox::High, rate)));
        else if (watched == LowWeeksBox)
            WeeksHint->setText(Q(SMPWeeksBoxHint(WeeksBox::Low, rate)));
        else if (watched == WeeksAmountBox)
            WeeksHint->setText(Q(SMPWeeksBoxHint(WeeksBox::Amount, rate)));
    }
    if (watched == OldExtraBox && key() == Qt::Key_Right) {
        NextBtn->setFocus(Qt::TabFocusReason); // past the payment, made up from this box
        return true;
    }
    // Only the option at index 3 lets the payment be typed. Under the others the attempt is passed
    // to OldPaymentBoxTouched and swallowed, so the key or click does not alter the text by
    // itself.
    if (watched == OldPaymentBox && TriesToChangeBox(event) && !OldOption[3]->isChecked()) {
        OldPaymentBoxTouched();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Each type of widget takes its text through a different call, and the cast gives null when the
// type does not match. A target that is not a label, button or group box is left unchanged without
// a message.
void Wizard_SMP::SetText(QObject* target, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(target))
        frame->setTitle(text);
}

// Runs each time a page is shown, because the pages are built once, before the user picks a kind.
// A kind that is neither adoption nor paternity pay gets the maternity texts.
void Wizard_SMP::ApplyKindTexts() {
    for (const KindText& t : kindTexts_)
        SetText(t.Target, Kind() == KindSAP ? t.Sap : Kind() == KindSPP ? t.Spp : t.Smp);
}

// Stores nothing from the page being left. On the first page there is nowhere to go back to, so
// the wizard closes.
void Wizard_SMP::Back() {
    switch (CurrentPage()) {
    case Page::Wizard_SMP0:
        close();
        break;
    case Page::Wizard_SMP1:
        ShowPage(Wizard_SMP0);
        break;
    case Page::Wizard_SMP2:
        ShowPage(Wizard_SMP1);
        break;
    case Page::Wizard_SMP3:
        ShowPage(Wizard_SMP2);
        break;
    case Page::Wizard_SMP4:
        ShowPage(Wizard_SMP3);
        break;
    case Page::Wizard_SMP5:
        ShowPage(Wizard_SMP4);
        break;
    case Page::Wizard_SMP6:
        ShowPage(CalculationFromContractPage ? Wizard_SMP5 : Wizard_SMP2);
        break;
    case Page::Wizard_SMP7:
        ShowPage(Wizard_SMP6);
        break;
    case Page::Wizard_SMP8:
        ShowPage(Wizard_SMP7);
        break;
    case Page::Wizard_SMP_Old1:
        // Goes to the first page even when the user came through the choice of scheme. The first
        // page reloads the working copy, but SMPSchemeChoice keeps its value, so the scheme page
        // still offers the last choice.
        ShowPage(Wizard_SMP0);
        break;
    case Page::Wizard_SMP_Old2:
        ShowPage(Wizard_SMP_Old1);
        break;
    case Page::Wizard_SMP_Old3:
        ShowPage(Wizard_SMP_Old2);
        break;
    case Page::Wizard_SMP_old4:
        ShowPage(Wizard_SMP_Old3);
        break;
    }
}

void Wizard_SMP::Remove() {
    store::Session& session = context_.Session;
    // On the average page the button clears the lasting leave set-up in the employee record; on
    // Wizard_SMP_Old1 it clears this month's payments. Both ask first, with the refusing answer as
    // the default.
    if (CurrentPage() == Wizard_SMP3) {
        if (context_.Prompter.Ask(
                "Check again.",
                "This will remove all of the setup information that had been entered about this "
                "employee's Maternity/Adoption leave.\n\nAre you sure?",
                Icon::Question, Buttons::YesNoCancel, Answer::No) != Answer::Yes)
            return;
        // Changes the session's record first and then writes it, so the data store and the session
        // agree. This month's adjustment is not touched on this path.
        RemoveLeaveSetup(session.CurrentEmployee);
        session.Data.WriteEmployeeRecord(employee_, session.CurrentEmployee);
        context_.Prompter.Tell("Success.", "The employee's setup information for SMP/SAP has been removed.",
                               Icon::Information);
        close();
        return;
    }
    const std::string text = Paragraphs(
        {"This button will remove all data that has been entered this month, for this employee, about SMP, "
         "SPP or SAP.",
         "This can be useful if you want to start allocating statutory payments to this employee again.",
         "Salary will be returned to \"Basic\" salary and pension contributions (if applicable) will be "
         "reset to "
         "basic amounts.",
         "Click on OK to continue."});
    if (context_.Prompter.Ask("Remove SMP/SAP/SPP", text, Icon::Information, Buttons::OkCancel,
                              Answer::Cancel) != Answer::Ok)
        return;
    // Works on the session's own entry, not on CurrentAdjustment. The wizard then closes without
    // Save, as saving the working copy would bring the old figures back.
    RemoveStatutoryPay(session.PayrunAdjustments[static_cast<size_t>(employee_)], Who());
    close();
}

// The last step of the wizard: the session gets the working copy and the window closes, so changes
// made to CurrentAdjustment after this call would be lost.
void Wizard_SMP::Save() {
    SaveStatutoryPayAdjustment(context_.Session, CurrentAdjustment);
    close();
}

// The wizard deletes itself when it closes, so the caller should use the returned pointer only
// while the window is open.
QWidget* OpenStatutoryPayWizard(const payrun::ui::PayrunScreenContext& context, int employee,
                                const QWidget* opener) {
    return common::ui::NewScreen<Wizard_SMP>(opener, context, employee);
}

} // namespace statutory::ui

#include "moc_Wizard_SMP.cpp"
