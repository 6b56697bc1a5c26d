// The wizard's pages of the weekly scheme: average, weeks and payment of the month.
#include "statutory/ui/Wizard_SMP.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "payrun/SSPRecovery.h"
#include "statutory/SMPWizardRules.h"
#include "statutory/ui/StatutoryPayDialogs.h"
#include "statutory/ui/WizardSupport.h"
#include "store/Tables.h"

namespace statutory::ui {

using common::ui::EntryBox;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Builds the weekly scheme's average, weeks and payment pages and handles what the clerk does on
// them. Each week count typed is priced by RecalculateWeeks, and OldWeeksNext stores the counts
// and the amount before the payment page opens. There ChooseOldOption proposes a payment for the
// chosen option, and OldPaymentNext applies it, then goes to the pension page or saves. The pages
// share CurrentAdjustment, so the kind and the average salary have to be in it before weeks are
// priced. BackdatedSMP is also kept there and is carried into the amount shown on the weeks page.
void Wizard_SMP::BuildOldSchemePage(Page p, QWidget* page, QVBoxLayout* v) {
    switch (p) {
    case Wizard_SMP_Old1: {
        v->addWidget(new QLabel("Step 2 - Average Salary for SMP/SAP/SPP"));
        v->addWidget(payrun::ui::WrappedNote(
            page, "The average salary is set once, in the first month of the pay period, and kept for its "
                  "duration."));
        auto* row = new QHBoxLayout;
        OldAverageBox = AmountBox(page);
        row->addWidget(common::ui::Caption("&Average Monthly Salary", OldAverageBox));
        row->addWidget(new QLabel("£"));
        row->addWidget(OldAverageBox);
        v->addLayout(row);
        break;
    }
    case Wizard_SMP_Old2: {
        v->addWidget(SaidX(new QLabel(page), "Step 3  -  %1 Calculations"));
        auto* g = new QGridLayout;
        // The texts go in as maternity, adoption, paternity, which is not the order of the kind
        // numbers. Swapping the last two would still compile and would show SPP wording for SAP.
        g->addWidget(Said(new QLabel(page), "High rate weeks", "SAP weeks", "SPP weeks"), 0, 0);
        g->addWidget(HighWeeksBox = WholeEntry(page), 0, 1);
        g->addWidget(LowWeeksLabel = new QLabel("Low rate weeks", page), 1, 0);
        g->addWidget(LowWeeksBox = WholeEntry(page), 1, 1);
        g->addWidget(new QLabel("Calculated amount"), 2, 0);
        g->addWidget(WeeksAmountBox = AmountBox(page), 2, 1);
        v->addLayout(g);
        v->addWidget(SalaryChangeLabel = new QLabel(page));
        v->addWidget(WeeksHint = payrun::ui::WrappedNote(page));
        auto* row = new QHBoxLayout;
        row->addWidget(ExamineButton = new QPushButton("Examine weeks ...", page));
        row->addWidget(SSCommand1 = new QPushButton("Backdated SMP ...", page));
        v->addLayout(row);
        LowWeeksBox->SetPrevious(HighWeeksBox);
        for (EntryBox* box : {HighWeeksBox, LowWeeksBox, WeeksAmountBox})
            box->installEventFilter(this); // the hint of the box with the focus
        // The kind is asked for when the focus arrives, not when the page is built, so the answer
        // follows the choice on the kind page. For SAP the focus is handed to Next; the other
        // kinds give nullptr, so SMP and SPP name no other place for it.
        common::ui::HandFocusOn(WeeksAmountBox, [this] { return Kind() == KindSAP ? NextBtn : nullptr; });
        for (EntryBox* box : {HighWeeksBox, LowWeeksBox}) {
            // Qt sends textEdited only for the clerk's own typing, not for text set by the
            // program. Rewriting the count when the box is left therefore does not start a second
            // pricing as a keystroke.
            connect(box, &QLineEdit::textEdited, this,
                    [this] { RecalculateWeeks(statutory::WeeksPricing::Keystroke); });
            box->SetCheck([this, box](QWidget*) {
                // Text that is no whole number reads as 0, so the box is rewritten with the number
                // really used before that number is priced.
                ShowWhole(box, box->text().trimmed().toInt()); // "####0", right-aligned
                RecalculateWeeks(statutory::WeeksPricing::Leaving);
                return true;
            });
        }
        // Back to its resting colour once the clerk leaves it (the box itself turns white).
        WeeksAmountBox->SetCheck([this](QWidget*) {
            common::ui::SetBackColour(WeeksAmountBox, WeeksAmountRestingColour());
            return true;
        });
        connect(ExamineButton, &QPushButton::clicked, this, [this] { Examine(); });
        connect(SSCommand1, &QPushButton::clicked, this, [this] { OldBackdatedSMP(); });
        break;
    }
    case Wizard_SMP_Old3: {
        v->addWidget(SaidX(new QLabel(page), "Step 4  -  %1 Calculations"));
        v->addWidget(SaidX(payrun::ui::WrappedNote(page),
                           "This screen allows the %1 payment to be adjusted to take account of any other "
                           "payments in the month."));
        auto* row = new QHBoxLayout;
        row->addWidget(SaidX(new QLabel(page), "%1 payment this month (set in previous screen)"));
        row->addWidget(new QLabel("£"));
        row->addWidget(OldStatutoryBox = AmountBox(page, false));
        common::ui::HandFocusOn(OldStatutoryBox, [this] { return NextBtn; }); // it only shows the amount
        row->addStretch();
        v->addLayout(row);
        auto* frame = new QGroupBox("Adjustments to Pay", page);
        auto* f = new QVBoxLayout(frame);
        auto* group = new QButtonGroup(this);
        // The array position is the option number used in the whole payment step: 0 statutory pay
        // only, 1 full salary, 2 half salary, 3 another amount, 4 an added payment. The third
        // caption is empty because its wording differs between the kinds by more than the %1, so
        // it gets its three texts in the loop.
        const char* captions[] = {"Pay only %1 this month", "Pay FULL salary this month (including %1)", "",
                                  "Pay some other amount this month (including %1)",
                                  "Add a payment for the non-%1 period in the month."};
        for (int i = 0; i < 5; ++i) {
            auto* option = OldOption[static_cast<size_t>(i)] = new QRadioButton(frame);
            if (i == 2)
                Said(option, "Pay half salary PLUS any SMP", "Pay half salary PLUS SAP",
                     "Pay half salary PLUS SPP");
            else
                SaidX(option, captions[i]);
            group->addButton(option, i);
            option->installEventFilter(this); // Enter chooses the payment, which moves the focus on
            f->addWidget(option);
        }
        // idClicked comes from a real click and not from setChecked, so ChooseOldOption can check
        // the button itself without being called again.
        connect(group, &QButtonGroup::idClicked, this, [this](int id) { ChooseOldOption(id); });
        auto* extra = new QHBoxLayout;
        extra->addWidget(OldExtraLabel =
                             new QLabel("Payment for period in the month when employee was at work.", frame));
        extra->addWidget(OldExtraPound = new QLabel("£", frame));
        extra->addWidget(OldExtraBox = AmountBox(frame));
        extra->addStretch();
        f->addLayout(extra);
        f->addWidget(OtherPayLabel =
                         SaidX(new QLabel(frame), "Enter the total payment for month (incl.%1)."));
        f->addWidget(AddPaymentLabel =
                         SaidX(new QLabel(frame),
                               "The figure will be added to the %1 payment to give the full payment "
                               "for the month."));
        v->addWidget(frame);
        auto* actual = new QGroupBox("Actual Payment in Month", page);
        auto* a = new QHBoxLayout(actual);
        a->addWidget(SaidX(new QLabel(actual), "Payment this month (including %1)"));
        a->addWidget(new QLabel("£"));
        a->addWidget(OldPaymentBox = AmountBox(actual));
        // Made up from the two boxes above under option 4: it hands the focus on to Next.
        common::ui::HandFocusOn(OldPaymentBox, [this] {
            return OldOption[4]->isChecked() ? static_cast<QWidget*>(NextBtn) : nullptr;
        });
        a->addStretch();
        v->addWidget(actual);
        // The extra box is enabled only under option 4, so the option number can be fixed here.
        // Leaving the box works the month's payment out again; without this OldPaymentNext would
        // read a total that does not match the extra amount.
        OldExtraBox->SetCheck([this](QWidget*) {
            ShowAmount(OldPaymentBox,
                       OldSchemePaymentForOption(4, BoxValue(OldStatutoryBox), BoxValue(OldExtraBox), 0, 0));
            return true;
        });
        OldExtraBox->installEventFilter(this);
        OldPaymentBox->installEventFilter(this);
        break;
    }
    default:
        break;
    }
}

// SMP's calculated amount stands in the form's colour: it is worked out, and typed over only for a salary
// change.
QColor Wizard_SMP::WeeksAmountRestingColour() const {
    return Kind() == KindSMP ? common::ui::FormBackColour(&context_.Screen) : QColor(Qt::white);
}

// Reads both counts from the boxes and either shows a new amount or empties the amount box. The
// moment of the call matters: WeeksPriced is told whether the clerk is typing, leaving the box or
// has just run the backdated SMP, and may judge the same counts differently.
void Wizard_SMP::RecalculateWeeks(statutory::WeeksPricing when) {
    const int high = HighWeeksBox->text().trimmed().toInt();
    // The low rate box belongs to SMP alone, so whatever it holds is read as 0 for SPP and SAP.
    const int low = Kind() == KindSMP ? LowWeeksBox->text().trimmed().toInt() : 0;
    const bool smp = Kind() == KindSMP;
    const bool priced = statutory::WeeksPriced(Kind(), high, low, when);
    // After the backdated SMP the month's own SMP beyond the limits counts as 0 and the total still shows.
    if (priced || when == statutory::WeeksPricing::Backdated) {
        // SPP and SAP have one count, typed in the first box, and it is passed in the low rate
        // place. Three high and two low SMP weeks go in as 3 and 2, while two SPP weeks go in as 0
        // and 2.
        const double amount = !priced ? 0.0
                                      : WeeklySchemeAmount(Kind(), smp ? high : 0, smp ? low : high,
                                                           CurrentAdjustment.StatutoryPayAverageMonthlyPay,
                                                           context_.Session.Tax, Who().PayCategory);
        const bool backdated = HasSalaryChangeAdjustment(Kind(), CurrentAdjustment.BackdatedSMP);
        // The shown amount is made from this month's own amount together with the stored
        // adjustment, so BackdatedSMP must be up to date before this method is called.
        ShowAmount(WeeksAmountBox, WeeksPageAmount(Kind(), amount, CurrentAdjustment.BackdatedSMP));
        SalaryChangeLabel->setVisible(backdated);
        if (backdated)
            SalaryChangeLabel->setText("(Includes a £" +
                                       Q(common::FormatAmountText(CurrentAdjustment.BackdatedSMP)) +
                                       " adjustment because of a salary change.)");
    } else {
        // Counts that cannot be priced also drop the SMP adjustment, and a later valid count
        // starts without it. The backdated SMP then has to be run again if it is still wanted.
        if (smp) CurrentAdjustment.BackdatedSMP = 0;
        SalaryChangeLabel->hide();
        WeeksAmountBox->clear();
    }
}

// Checks the counts, stores them with the amount and opens the payment page. The range check and
// the question come before any storing, so a refusal at either leaves the adjustment as it was.
void Wizard_SMP::OldWeeksNext() {
    const int high = HighWeeksBox->text().trimmed().toInt();
    const int low = LowWeeksBox->text().trimmed().toInt();
    // For SMP the two rates count together against the limit, so 6 high and 20 low weeks are asked
    // about as 26. For the other kinds only the first box counts.
    const int weeks = Kind() == KindSMP ? high + low : high;
    // The high count is tested first. When both boxes hold the same number out of range, the focus
    // therefore goes to the high box, and the low one is not reached until that is corrected.
    for (int count : {high, low})
        if (auto refusal = CountOutOfRange(count, MostStatutoryPayWeeks, "weeks")) {
            context_.Prompter.Tell(refusal->Title, refusal->Text, Icon::Error);
            (count == high ? HighWeeksBox : LowWeeksBox)->setFocus();
            return;
        }
    // Only Yes goes on. No and Cancel both stay on the weeks page with nothing stored.
    if (auto question = TooManyWeeksQuestion(Kind(), weeks))
        if (context_.Prompter.Ask("Possible too many weeks.", *question, Icon::Information,
                                  Buttons::YesNoCancel, Answer::Yes) != Answer::Yes)
            return;
    if (Kind() == KindSMP) {
        CurrentAdjustment.SMPHigherRateWeeks = static_cast<std::int16_t>(high);
        CurrentAdjustment.SMPLowerRateWeeks = static_cast<std::int16_t>(low);
    } else if (Kind() == KindSPP) {
        CurrentAdjustment.SPPWeeks = static_cast<std::int16_t>(high);
    } else {
        CurrentAdjustment.SAPWeeks = static_cast<std::int16_t>(high);
    }
    // The amount is taken from the box and not priced again, so a figure the clerk typed over the
    // calculated one is what the payment page receives.
    SMPWeeklySchemeAmount = BoxValue(WeeksAmountBox);
    if (Kind() == KindSMP) {
        // SMP is priced again from the weeks alone, because the box may hold a typed figure or
        // include an adjustment. SalaryChangeAdjustment gets both amounts and the adjustment so
        // far, and its result replaces the stored one.
        const double smp = WeeklySchemeAmount(0, high, low, CurrentAdjustment.StatutoryPayAverageMonthlyPay,
                                              context_.Session.Tax, Who().PayCategory);
        CurrentAdjustment.BackdatedSMP = static_cast<float>(
            SalaryChangeAdjustment(SMPWeeklySchemeAmount, smp, CurrentAdjustment.BackdatedSMP));
    }
    // This test reads the adjustment, so it has to come after the weeks are stored. On a clash the
    // page stays, but the weeks just entered remain in CurrentAdjustment until they are cleared as
    // the message explains.
    if (auto clash = TwoPaymentsMessage(CurrentAdjustment)) {
        context_.Prompter.Tell(
            "Cannot allocate two statutory payments.",
            Paragraphs({*clash,
                        "Click on OK, return to first screen and use the button to clear all SMP, "
                        "SPP and SAP details this month and start again.",
                        "If a situation arises where two statutory payments must be made contact "
                        "the helpline for advice."}),
            Icon::Warning);
        return;
    }
    ShowPage(Wizard_SMP_Old3);
}

// Sets the page up for one option and proposes its payment. The option must be 0 to 4, as it is
// used directly as an array index. Besides the click handler, other callers may use it, which is
// why it checks the button itself.
void Wizard_SMP::ChooseOldOption(int option) {
    OldOption[static_cast<size_t>(option)]->setChecked(true);
    const double statutory = BoxValue(OldStatutoryBox);
    const double normal = NormalSalary(Who().Standing);
    OldExtraBox->setEnabled(option == 4);
    OldExtraLabel->setEnabled(option == 4);
    OldExtraPound->setEnabled(option == 4);
    OtherPayLabel->setVisible(option == 3);
    AddPaymentLabel->setVisible(option == 4);
    // Only option 3 takes a typed total. Under the others the payment is worked out, and
    // OldPaymentBoxTouched answers an attempt to change it.
    OldPaymentBox->setReadOnly(option != 3);
    // Option 4 brings back the extra payment stored in the adjustment, so it does not have to be
    // typed again. The other options empty the box, so that no earlier amount is left standing
    // there.
    if (option == 4)
        ShowAmount(OldExtraBox, CurrentAdjustment.StatutoryNonPaidPeriodPayment);
    else
        OldExtraBox->clear();
    // The proposal is worked out from the adjustment and not from the extra box, which was filled
    // from the same stored figure, so the two boxes agree when the option is chosen.
    ShowAmount(OldPaymentBox, OldSchemeProposedPayment(option, statutory, CurrentAdjustment, normal));
    // The focus goes where the option needs typing: the payment box for 3, the extra box for 4.
    // The other three need none and go to Next, but only when that button can take the keys.
    if (option == 3)
        OldPaymentBox->setFocus();
    else if (option == 4)
        OldExtraBox->setFocus();
    else if (NextBtn->isVisible() && NextBtn->isEnabled())
        NextBtn->setFocus();
}

// A click in the payment box, or a key that would change it, under an option that fills it.
void Wizard_SMP::OldPaymentBoxTouched() {
    // The option stays -1 when no button is checked, and that value is passed on as it is.
    int option = -1;
    for (int i = 0; i < 5; ++i)
        if (OldOption[static_cast<size_t>(i)]->isChecked()) option = i;
    // No text means the payment may be changed, and the click or key is left alone. Otherwise the
    // focus moves to where the amount comes from: the extra box under option 4, or Next when there
    // is nothing to type.
    const auto text = CannotChangePaymentText(option, Kind());
    if (!text) return;
    context_.Prompter.Tell("Cannot change.", *text, Icon::Information);
    (option == 4 ? static_cast<QWidget*>(OldExtraBox) : NextBtn)->setFocus();
}

// Takes the month's payment from the page, applies it and ends the weekly scheme in one of two
// ways: the pension page when the outcome asks for it, or the remaining messages followed by Save.
void Wizard_SMP::OldPaymentNext() {
    int option = -1;
    for (int i = 0; i < 5; ++i)
        if (OldOption[static_cast<size_t>(i)]->isChecked()) option = i;
    SMPTotalPayThisMonth = BoxValue(OldPaymentBox);
    const OldSchemeOutcome out = ApplyOldSchemePayment(CurrentAdjustment, option, BoxValue(OldStatutoryBox),
                                                       BoxValue(OldExtraBox), SMPTotalPayThisMonth, Who());
    const std::string x = X();
    // The note is given before the way divides, so the clerk sees it whether the pension page
    // follows or not.
    if (out.NotePosts > 0)
        context_.Prompter.Tell(
            "Note",
            Paragraphs({"This employee is paid from " + std::to_string(out.NotePosts) + " separate sources.",
                        "The computer cannot decide how the " + x +
                            " payment is to be split between the sources of pay.",
                        "The computer places the " + x +
                            " payment as a special salary in the first available source of pay and reduces "
                            "the other "
                            "sources of pay to zero.",
                        "If the " + x +
                            " is to be distributed across the sources of pay in a different way, the "
                            "operator should adjust the special salaries."}),
            Icon::Information);
    // With a pension page the wizard is not finished yet, so this branch returns before Save and
    // before the two messages below. The boxes are filled from the outcome before the page is
    // shown.
    if (out.PensionPage) {
        ShowAmount(OldEmployeePensionBox, out.EmployeePensionablePay);
        ShowAmount(OldEmployerPensionBox, out.EmployerPensionablePay);
        ShowPage(Wizard_SMP_old4);
        NextBtn->setFocus();
        return;
    }
    if (out.PensionSettingsMessage)
        context_.Prompter.Tell("Pension settings", PensionSettingsText(), Icon::Information);
    // Only the value 1 counts as membership here; every other value brings the messages for
    // non-members before saving.
    if (context_.Session.CurrentEmployee.PensionScheme != 1) NonMemberMessages();
    Save();
}

// Shows the weeks of earlier months in a form that depends on the kind. SPP gets a single message,
// while SMP and SAP open a screen with the weeks read for that kind. Nothing on the weeks page is
// changed here.
void Wizard_SMP::Examine() {
    if (Kind() == KindSPP) {
        const WizardMessage weeks = PreviousSPPWeeksMessage(context_.Session.CurrentTaxPeriod, Reader());
        context_.Prompter.Tell(weeks.Title, weeks.Text, Icon::Information);
        return;
    }
    // Coloured and centred by itself; the weeks page waits behind it and has Next ready when it closes.
    common::ui::OpenScreen(*common::ui::NewScreen<Wizard_SMPPreviousfrm>(ExamineButton, context_, Kind(),
                                                                         ReadPreviousWeeks(Kind(), Reader())),
                           ExamineButton,
                           {.Place = common::ui::Placement::WhereItStands(), .KeysBackTo = NextBtn});
}

// Works out what earlier months of the tax year fall short by under the new average salary and
// adds it to this month's figure. The new average must already be in CurrentAdjustment. Leaving at
// either question changes nothing.
void Wizard_SMP::OldBackdatedSMP() {
    const int period = context_.Session.CurrentTaxPeriod;
    // In period 1 there are no earlier months in this tax year to recalculate, so the clerk is
    // told to work the amount out by hand.
    if (period == 1) {
        context_.Prompter.Tell(
            "Not applicable this month.",
            Paragraphs({"This facility is not designed to work in the first month of a tax year.",
                        "If the salary increase means that an adjustment must be made to SMP payments in the "
                        "previous "
                        "year you will have to calculate the adjustment manually and insert the SMP payment "
                        "due this "
                        "month in the \"Calculated amount of SMP\" field."}),
            Icon::Information);
        return;
    }
    if (context_.Prompter.Ask(
            "Backdated SMP",
            Paragraphs(
                {"This button should only be used when you have been forced to change the Average Monthly "
                 "Salary for SMP because the employee has had a salary increase (inflation increase and/or "
                 "an "
                 "increment) during the SMP period.",
                 "The new rules require any SMP calculations in earlier months to be upgraded using the new "
                 "Average Monthly Salary.",
                 "You should have entered the new Average Monthly Salary in the first SMP Wizard screen (see "
                 "HELP screen there).",
                 "Click on OK to continue."}),
            Icon::Information, Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return;
    if (context_.Prompter.Ask(
            "Backdated SMP",
            Paragraphs(
                {"You should have entered any high or low weeks for this month.  The figure for SMP payment "
                 "for "
                 "this month will therefore be showing in the \"Calculated amount of SMP\" field.",
                 "If you click on the OK button the computer will calculated the amount of backdated SMP due "
                 "because the previous months have to be recalculated with the new Average Monthly Salary "
                 "figure.",
                 "The program will add this backdated amount to the SMP figure which has already been "
                 "calculated for this month and this total figure will be processed as the SMP payment this "
                 "month.",
                 "Click on OK to carry out the calculations."}),
            Icon::Information, Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return;
    // The total covers the earlier months only; this month's own SMP is priced separately by
    // RecalculateWeeks.
    const double total = OldSchemeBackdatedSMP(period, CurrentAdjustment.StatutoryPayAverageMonthlyPay,
                                               context_.Session.Tax, Who().PayCategory, Reader());
    context_.Prompter.Tell(
        "Backdated SMP",
        Paragraphs(
            {"The program has calculated that the SMP payments in previous months must be increased by \xA3" +
                 common::FormatAmountText(total) +
                 " to take account of the new Average Monthly Salary figure.",
             "If you click on OK this amount will be added to the SMP payment figure for this month.",
             "If the employee is receiving only SMP this higher figure will be paid this month to correct "
             "the "
             "SMP payments to date.",
             "If the employee is being paid more than basic SMP (eg Whitley Council contract) then she will "
             "not "
             "be paid any more but the practice will receive a bigger SMP recovery from PAYE this month.",
             "Click on OK to continue."}),
        Icon::Information);
    // The adjustment must be stored first, because RecalculateWeeks reads it. It is replaced and
    // not added to, so pressing the button twice does not count the same arrears twice.
    CurrentAdjustment.BackdatedSMP = static_cast<float>(total);
    RecalculateWeeks(statutory::WeeksPricing::Backdated);
}

} // namespace statutory::ui
