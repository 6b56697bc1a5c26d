/*
 * Edits the pensionable pay of an NHS scheme member for one month, with the hours and the kinds of
 * pay that count. The kind of member, fixed when the screen is built, decides which switches and
 * boxes are active and which advice is shown. Edits gather in a working copy of the month's
 * adjustment record. A clicked switch recalculates that copy and writes it to the session at once,
 * whereas leaving a pay box changes only the copy and the other boxes. OK takes the boxes and
 * switches and writes the whole record back.
 */
#include "payrun/ui/TemporaryAdjustments_Pension_GeneralAdjustfrm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "platform/qt/QtText.h"
#include "store/DataSet.h"

namespace payrun::ui {

namespace {

// Shown until the employer's pay gets the focus, and put back by LeftPay() when that box is left.
constexpr const char* PayNote =
    "Employee and employer pensionable pay will be identical unless the employee is "
    "receiving SMP or SSP which is less than the full salary";

} // namespace

// kind_ and pending_ are read from context_, which works because context_ is declared before them.
// pending_ copies the whole record and storing it replaces the session's slot, so a change made to
// that slot elsewhere while the screen is open would be lost.
TemporaryAdjustments_Pension_GeneralAdjustfrm::TemporaryAdjustments_Pension_GeneralAdjustfrm(
    PayrunScreenContext context, int employee, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee),
      kind_(PensionMemberKindOf(context_.Session.CurrentEmployee)),
      pending_(context_.Session.PayrunAdjustments[static_cast<size_t>(employee)]) {
    context_.Prompter.SetOwner(this);
    setObjectName("TemporaryAdjustments_Pension_GeneralAdjustfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    common::ui::ResetEntryOverwriteFlags();
    setWindowTitle("NHS pension deductions for " +
                   QString::fromLatin1(store::EmployeeFullName(context_.Session.CurrentEmployee)));
    auto* layout = new QVBoxLayout(this);
    Label4 = WrappedNote(this, PayNote);
    layout->addWidget(Label4);
    auto* amounts = new QGridLayout;
    layout->addLayout(amounts);
    const char* captions[3] = {"Employee &pensionable pay this month", "&Employer pensionable pay this month",
                               "Employee pension contribution this month"};
    // All four boxes exist before a caption or layout needs them. The hours box, index 3, is
    // placed further down, where its layout moves it into the hours group.
    for (size_t i = 0; i < 4; ++i) {
        box[i] = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Amount);
        box[i]->SetPadWidth(900);
        box[i]->setObjectName(QString("box%1").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        auto* label = common::ui::Caption(captions[i], box[static_cast<size_t>(i)], this);
        amounts->addWidget(label, i, 0);
        amounts->addWidget(new QLabel(QString::fromUtf8("£"), this), i, 1);
        amounts->addWidget(box[static_cast<size_t>(i)], i, 2);
    }
    // The contribution is worked out from the employee's pay and the rate, so it can be neither
    // typed nor focused.
    box[2]->setReadOnly(true);
    box[2]->setFocusPolicy(Qt::NoFocus);
    box[2]->setStyleSheet("QLineEdit { background: palette(window); }");

    auto* switches = new QGroupBox("Include in Pensionable Pay", this);
    auto* switchLayout = new QVBoxLayout(switches);
    const char* checks[5] = {"&Include \"Special\" salary", "Include &APPROVED overtime",
                             "Include &NON-APPROVED overtime", "Include &Cash adjustment",
                             "Include &relief pay"};
    // The member kind decides which switches can be clicked; the ticks depend on the record as
    // well.
    const PensionTicks enabled = PensionSwitchesEnabled(kind_);
    const PensionTicks ticks = PensionSwitchTicks(pending_, kind_);
    for (size_t i = 0; i < 5; ++i) {
        check[i] = new QCheckBox(checks[i], switches);
        check[i]->setChecked(ticks[i]);
        check[i]->setEnabled(enabled[i]);
        switchLayout->addWidget(check[i]);
        // clicked, not toggled: the filling above recalculates nothing.
        connect(check[i], &QCheckBox::clicked, this, [this, i](bool on) { SwitchClicked(i, on); });
    }
    layout->addWidget(switches);

    auto* hours = new QGroupBox("Hours worked for Pension", this);
    auto* hoursLayout = new QGridLayout(hours);
    HoursLabel = WrappedNote(hours);
    Label5 =
        common::ui::Caption("Pension &hours in month (NB. a month is 4.345 normal weeks)", box[3], hours);
    hoursLayout->addWidget(HoursLabel, 0, 0, 1, 2);
    hoursLayout->addWidget(Label5, 1, 0);
    hoursLayout->addWidget(box[3], 1, 1);
    layout->addWidget(hours);
    AdviceLabel = WrappedNote(this);
    layout->addWidget(AdviceLabel);
    layout->addWidget(
        WrappedNote(this, "The above figures are shown (and should be entered) before any allowance is "
                          "given for child care vouchers in the month."));
    const bool partTime = kind_ == PensionMemberKind::PartTime;
    Label5->setEnabled(partTime);
    box[3]->setEnabled(partTime);
    switch (kind_) {
    case PensionMemberKind::Assistant:
        HoursLabel->setText(
            "There is no record kept of doctor / assistant hours. At the end-of-year the Pension "
            "Scheme requires information about the number of sessions that the doctor has "
            "worked.  The operator must keep a separate note of these sessions.");
        AdviceLabel->setText(
            "As this employee is a doctor / assistant there is no entry for O/T, cash adjustment "
            "or relief pay.  The pensionable pay can be the special or basic salary.");
        break;
    case PensionMemberKind::PartTime:
        AdviceLabel->setText(
            "As this employee is part-time, overtime, cash adjustments and relief payments can "
            "be included in the total salary which counts for pension purposes.");
        HoursLabel->setText("The computer calculates the \"effective hours worked in month\" for part-time "
                            "employees. This is almost always correct but may need adjusted if an odd "
                            "combination of overtime / cash adjustments has been used.  See help screen for "
                            "details.");
        break;
    case PensionMemberKind::FullTime:
        AdviceLabel->setText(
            "As this employee is full-time, O/T & relief are not included in pensionable pay.  "
            "Cash AdjustmentGrid. and Special Salary are allowed for the special case of a "
            "backdated pay-rise.  There is no calculation of effective hours for fulltime "
            "employees");
        HoursLabel->setText(
            "There is no record kept of fulltime employees' hours. The pension scheme allocates "
            "fulltime employees one full annual unit for each year worked.  As this employee is "
            "fulltime the box below does not show any value for \"Pension hours in month\".");
        break;
    }
    FillBoxes();
    // FillBoxes() writes the stored hours whatever the kind of member, so the box has to be
    // emptied after it.
    if (!partTime) box[3]->clear();

    // Index 0 is the employee's pay and 1 the employer's. The check returns true whatever the
    // amount and serves to bring the dependent boxes up to date.
    for (size_t member : {0u, 1u})
        box[member]->SetCheck([this, member](QWidget*) {
            LeftPay(member);
            return true;
        });
    box[1]->installEventFilter(this);
    std::vector<QWidget*> order{box[0], box[1]};
    if (partTime) order.push_back(box[3]);
    AddDialogButtons(context_, this, layout, order, OK, Cancel, Help, [this] { RunOK(); });
    // Enter goes straight to OK from every box; Down steps from the employee's pay to the employer's,
    // and Up only back from there.
    for (size_t i : {0u, 1u, 3u}) {
        box[i]->SetNext(OK);
        box[i]->SetPrevious(box[i]);
    }
    box[0]->SetDown(box[1]);
    // Must follow the loop, which pointed this box back at itself.
    box[1]->SetPrevious(box[0]);
    // Starting on OK lets the operator accept with Enter and leaves the first note in place, as
    // focus on the employer's pay would replace it.
    OK->setFocus();
}

// On the employer's pay the note shows the normal salary to compare with.
bool TemporaryAdjustments_Pension_GeneralAdjustfrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box[1] && event->type() == QEvent::FocusIn) {
        Label4->setText(
            platform::FromCp1252(NormalSalaryNote(context_.State.Snapshot[static_cast<size_t>(employee_)])));
    }
    return QWidget::eventFilter(watched, event);
}

// Built anew on each call, so a calculation gets the employee, snapshot and salary formula from
// the session and state at that moment.
PensionRecalculationInput TemporaryAdjustments_Pension_GeneralAdjustfrm::Input() const {
    const store::Session& session = context_.Session;
    return {session.CurrentEmployee, context_.State.Snapshot[static_cast<size_t>(employee_)],
            session.Practice.MonthlySalaryFormula};
}

// Overwrites the text of all four boxes from pending_. The contribution is not read from the
// record but derived from the employee's pay and the member's rate.
void TemporaryAdjustments_Pension_GeneralAdjustfrm::FillBoxes() {
    box[0]->setText(PaddedAmount(pending_.EmployeePensionablePay, box[0]));
    box[1]->setText(PaddedAmount(pending_.EmployerPensionablePay, box[1]));
    box[2]->setText(
        PaddedAmount(PensionContributionShown(pending_.EmployeePensionablePay,
                                              context_.Session.CurrentEmployee.NHSContributionRate),
                     box[2]));
    box[3]->setText(PaddedAmount(pending_.PensionableHours, box[3]));
}

// A switch and its recalculation are stored at once: a later Cancel keeps them.
void TemporaryAdjustments_Pension_GeneralAdjustfrm::SwitchClicked(size_t index, bool ticked) {
    // The order matters: the switch changes pending_, the session then gets the result, and the
    // boxes show it last.
    SetPensionSwitch(Input(), index, ticked, pending_, context_.Prompter);
    context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)] = pending_;
    FillBoxes();
}

// Brings the other figures into line after a pay box. The employee's pay is copied to the
// employer's, so 1500 in the first box puts 1500 in the second, even over a different figure
// there. Nothing flows back from the employer's pay, so one that differs has to be entered last.
void TemporaryAdjustments_Pension_GeneralAdjustfrm::LeftPay(size_t member) {
    if (member == 0) box[1]->setText(PaddedAmount(box[0]->Amount(), box[1]));
    // Has to come after the copy above, so that it picks up the new amount, and before the hours
    // are recalculated from pending_.
    pending_.EmployerPensionablePay = static_cast<float>(box[1]->Amount());
    RecalculateEffectivePensionHours(Input(), pending_);
    if (kind_ == PensionMemberKind::PartTime)
        box[3]->setText(PaddedAmount(pending_.PensionableHours, box[3]));
    box[2]->setText(PaddedAmount(
        PensionContributionShown(box[0]->Amount(), context_.Session.CurrentEmployee.NHSContributionRate),
        box[2]));
    if (member == 1) Label4->setText(PayNote);
}

// Passes the amounts and all five ticks, those of disabled switches included, to
// StorePensionOfMonth() together with pending_. The session's slot is replaced only afterwards, as
// an earlier copy would miss what was typed.
void TemporaryAdjustments_Pension_GeneralAdjustfrm::RunOK() {
    PensionTicks ticks{};
    for (size_t i = 0; i < 5; ++i)
        ticks[i] = check[i]->isChecked();
    StorePensionOfMonth(box[0]->Amount(), box[1]->Amount(), box[3]->Amount(), ticks, pending_);
    context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)] = pending_;
    close();
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_Pension_GeneralAdjustfrm.cpp"
