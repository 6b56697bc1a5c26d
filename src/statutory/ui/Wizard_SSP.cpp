/*
 * Leads the user through one employee's SSP for the month on four stacked pages: average salary,
 * days, payment and pensionable pay. The constructor copies the employee's adjustment record into
 * CurrentAdjustment and the pages work on that copy, so the session keeps its old record until
 * Store writes the copy back and closes the window. ShowPage fills a page and places the focus,
 * Next checks the page and takes its figures before moving on, and Back shows an earlier page
 * again. SSPAmount carries the figure from the days page to the payment page. Remove passes the
 * copy by and works on the session's record.
 */
#include "statutory/ui/Wizard_SSP.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "statutory/SSPDiary.h"
#include "statutory/ui/WizardSupport.h"
#include "statutory/ui/Wizard_SSPDiaryfrm.h"
#include "store/DataSet.h"

namespace statutory::ui {

using common::ui::EntryBox;

namespace {

// Gives two decimals with no pound sign and no thousands separator, whatever the user's locale:
// 12345.6 becomes "12345.60". The callers put the £ in front themselves.
QString Money2(double x) {
    return QString::number(x, 'f', 2);
}

} // namespace

// The context parameter is moved into context_ before the body runs, so everything below must go
// through context_. The order of the body matters too: pages first, then the buttons, then the
// links between boxes and buttons, and last the first ShowPage, which touches all of them.
Wizard_SSP::Wizard_SSP(payrun::ui::PayrunScreenContext context, int employee, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee) {
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_SSP");
    // Closing the window also deletes it, through the event loop. Store and Remove can therefore
    // still return normally after close(), but no pointer to the wizard may be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    store::Session& session = context_.Session;
    CurrentAdjustment = session.PayrunAdjustments[static_cast<size_t>(employee)];
    setWindowTitle("SSP Wizard for " + Q(store::EmployeeFullName(session.CurrentEmployee)));
    const store::TaxParameters& tax = session.Tax;
    // Decides whether Back on the days page may lead to the average salary page. That is a
    // separate question from which page opens first, settled at the end of the constructor. The
    // call is qualified because the member of the same name hides the function.
    AverageSalaryPageInUse = statutory::AverageSalaryPageInUse(tax, NormalSalary(Who().Standing),
                                                               CurrentAdjustment.SSPAverageMonthlyPay);

    auto* layout = new QVBoxLayout(this);
    // The order in which the pages are added below gives them their indexes, and ShowPage and
    // CurrentPage convert between those indexes and the Page values directly. A page inserted or
    // moved here needs the same change in Page.
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);

    // Average salary.
    {
        auto* page = new QWidget;
        page->setObjectName("Wizard_SSP0");
        auto* v = new QVBoxLayout(page);
        const QString l = Money2(tax.LowerEarningsLimit);
        v->addWidget(new QLabel("SSP Calculations"));
        v->addWidget(new QLabel("This employee's average salary is too low for SSP payments."));
        v->addWidget(payrun::ui::WrappedNote(
            page, "An employee can only receive SSP payments if their average monthly salary is greater "
                  "than £" +
                      l + "."));
        // Left empty here, because its text quotes the stored average salary, which can change
        // while the wizard is open. ShowPage writes it each time the page is shown.
        v->addWidget(AverageNote = payrun::ui::WrappedNote(page));
        v->addWidget(payrun::ui::WrappedNote(
            page, "This screen allows you to alter the employee's \"Average monthly salary\" if there "
                  "was any reason in the last 2 months which could have brought the average salary in "
                  "these months above £" +
                      l + ".  (see the HELP screen for more information.)"));
        v->addWidget(payrun::ui::WrappedNote(
            page, "Enter a new average salary if it was above £" + l +
                      " and click on Next.  You can continue to add SSP details if the average salary "
                      "is below £" +
                      l +
                      "  (eg to record absence in the SSP Diary)  but no payment of "
                      "SSP will be made."));
        v->addWidget(new QLabel("Average Salary for SSP"));
        auto* row = new QHBoxLayout;
        // The function needs its namespace here, since the member AmountBox, the days page's
        // amount, hides it inside this class.
        AverageBox = statutory::ui::AmountBox(page);
        row->addWidget(
            common::ui::Caption("&Average salary on which SSP calculations are based", AverageBox));
        row->addWidget(new QLabel("£"));
        row->addWidget(AverageBox);
        row->addStretch();
        v->addLayout(row);
        Pages->addWidget(page);
    }
    // Days.
    {
        auto* page = new QWidget;
        page->setObjectName("Wizard_SSP1");
        auto* v = new QVBoxLayout(page);
        v->addWidget(new QLabel("SSP Calculations - Step 1"));
        v->addWidget(payrun::ui::WrappedNote(
            page, "Enter the number of days to be paid SSP in this month.  If the absence started in "
                  "this month then 3 days (the waiting days) should be subtracted from the actual "
                  "number of days absent from work."));
        auto* grid = new QGridLayout;
        DaysBox = new EntryBox(page, EntryBox::Kind::Text);
        grid->addWidget(common::ui::Caption("Number of &SSP days this month", DaysBox), 0, 0);
        grid->addWidget(DaysBox, 0, 2);
        grid->addWidget(new QLabel("£"), 1, 1);
        AmountBox = statutory::ui::AmountBox(page, false);
        AmountBox->setObjectName("AmountBox");
        common::ui::SetBackColour(AmountBox, FormColour()); // it only shows the SSP for the days
        grid->addWidget(AmountBox, 1, 2);
        UseDiaryButton = new QPushButton("Use SSP &Diary", page);
        grid->addWidget(UseDiaryButton, 0, 3);
        v->addLayout(grid);
        v->addWidget(payrun::ui::WrappedNote(
            page, "The lower box will show the amount of SSP which will be paid this month."));
        v->addWidget(payrun::ui::WrappedNote(
            page, "The next Wizard screen will allow you to adjust the actual amount the employee will "
                  "be paid in the month.  This will include the SSP payment PLUS any adjustment because "
                  "of local contracts, or any payment for a period of normal work in the month."));
        v->addWidget(
            payrun::ui::WrappedNote(page, "See the HELP screen for information about the SSP Diary."));
        v->addWidget(new QLabel("Manual page 50"));
        // textEdited reports the user's own typing and not text set by the program, so filling the
        // box from ShowPage or the diary does not come through here. A new number also makes an
        // earlier refusal of the diary question out of date, hence the reset of the flag.
        connect(DaysBox, &QLineEdit::textEdited, this, [this] {
            conflictAnswered_ = false;
            DaysChanged();
        });
        DaysBox->SetCheck([this](QWidget* towards) {
            // A click or access key on Next leaves the box first: that press has had its answer. The
            // answer holds only until the box is next left, so a later Next asks again.
            conflictAnswered_ = !DaysLeft(towards);
            return !conflictAnswered_;
        });
        connect(UseDiaryButton, &QPushButton::clicked, this, [this] { OpenDiary(); });
        Pages->addWidget(page);
    }
    // Payment.
    {
        auto* page = new QWidget;
        page->setObjectName("Wizard_SSP2");
        auto* v = new QVBoxLayout(page);
        v->addWidget(new QLabel("SSP Calculations - Step 2"));
        v->addWidget(payrun::ui::WrappedNote(
            page, "This screen allows the SSP payment to be adjusted to take account of any other "
                  "payments in the month."));
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel("SSP payment this month (set in previous screen)"));
        row->addWidget(new QLabel("£"));
        SSPBox = statutory::ui::AmountBox(page, false);
        SSPBox->setObjectName("SSPBox");
        common::ui::SetBackColour(SSPBox, FormColour());
        row->addWidget(SSPBox);
        v->addLayout(row);
        auto* frame = new QGroupBox("Adjustments to Pay", page);
        frame->setObjectName("SSPFrame");
        SSPFrame = frame;
        auto* f = new QVBoxLayout(frame);
        // The position of a caption is also its button id and, by a plain cast, its
        // statutory::SSPOption value. Reordering the captions alone would make the wizard apply a
        // different option from the one the user reads.
        const char* captions[] = {"Pay only SSP this month", "Pay FULL salary this month (including SSP)",
                                  "Pay some other amount this month (including SSP)",
                                  "Add a payment for the non-SSP period in the month."};
        auto* group = new QButtonGroup(this);
        for (int i = 0; i < 4; ++i) {
            SSPOption[static_cast<size_t>(i)] = new QRadioButton(captions[i], frame);
            group->addButton(SSPOption[static_cast<size_t>(i)], i);
            SSPOption[static_cast<size_t>(i)]->installEventFilter(this); // Enter chooses the option
            f->addWidget(SSPOption[static_cast<size_t>(i)]);
        }
        // idClicked comes from a click, not from setChecked, so ChooseOption can check the button
        // itself without being called a second time.
        connect(group, &QButtonGroup::idClicked, this, [this](int id) { ChooseOption(id); });
        auto* extra = new QHBoxLayout;
        Option3Label = new QLabel("Payment for period in the month when employee was at work.", frame);
        Option3Pound = new QLabel("£", frame);
        extra->addWidget(Option3Label);
        extra->addWidget(Option3Pound);
        ExtraBox = statutory::ui::AmountBox(frame);
        ExtraBox->setObjectName("ExtraBox");
        extra->addWidget(ExtraBox);
        f->addLayout(extra);
        OtherPayLabel = new QLabel("Enter the total payment for month (incl.SSP).", frame);
        AddPaymentLabel = new QLabel(
            "The figure will be added to the SSP payment to give the full payment for the month.", frame);
        f->addWidget(OtherPayLabel);
        f->addWidget(AddPaymentLabel);
        v->addWidget(frame);
        auto* actual = new QGroupBox("Actual Payment in Month", page);
        auto* a = new QHBoxLayout(actual);
        a->addWidget(new QLabel("Payment this month (including SSP)"));
        a->addWidget(new QLabel("£"));
        PaymentBox = statutory::ui::AmountBox(actual);
        PaymentBox->setObjectName("PaymentBox");
        a->addWidget(PaymentBox);
        a->addStretch();
        v->addWidget(actual);
        auto* pages = new QHBoxLayout;
        pages->addWidget(new QLabel("Manual page 51"));
        pages->addStretch();
        pages->addWidget(new QLabel("Manual page 54"));
        v->addLayout(pages);
        // The filter gives the payment box its refusal message, its left arrow and its colour on
        // losing the focus. It is needed even though ChooseOption makes the box read-only, because
        // a read-only box ignores typing without telling the user why.
        PaymentBox->installEventFilter(this);
        PaymentBox->SetPrevious(ExtraBox);
        // The payment is worked out again when the extra amount is left, not at each key. Next
        // reads the total from PaymentBox, so this step is what carries a newly typed extra amount
        // into the payment.
        ExtraBox->SetCheck([this](QWidget*) {
            ShowAmount(PaymentBox, SSPPaymentForOption(statutory::SSPOption::AddNonSSPPayment,
                                                       BoxValue(SSPBox), BoxValue(ExtraBox), 0, 0));
            ExtraBox->Reformat();
            return true;
        });
        Pages->addWidget(page);
    }
    // Pension.
    {
        auto* page = new QWidget;
        page->setObjectName("Wizard_SSP3");
        auto* v = new QVBoxLayout(page);
        v->addWidget(new QLabel("SSP Calculations - Step 3 "));
        v->addWidget(new QLabel("NHS Pension Rules about SSP."));
        v->addWidget(payrun::ui::WrappedNote(
            page, "The Pension Scheme requires that an employee on a reduced salary because of SSP pays "
                  "employee pension contributions based on their actual monthly pay.  The employer on "
                  "the other hand continues to pay contributions on the normal monthly salary."));
        v->addWidget(new QLabel("This employee is in the NHS Pension Scheme.  "));
        v->addWidget(new QLabel("When you click on \"Finish\" the program will automatically set:-"));
        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel("1)  The Employee Pensionable Pay to "), 0, 0);
        grid->addWidget(new QLabel("£"), 0, 1);
        // Both pension boxes are filled by Next on the payment page, from the outcome of
        // ApplySSPPayment. They can be overtyped, and Finish reads back whatever they then hold.
        EmployeePensionBox = statutory::ui::AmountBox(page);
        grid->addWidget(EmployeePensionBox, 0, 2);
        grid->addWidget(new QLabel("(The actual employee pay this month.)"), 0, 3);
        grid->addWidget(new QLabel("2)  The Employer Pensionable Pay to "), 1, 0);
        grid->addWidget(new QLabel("£"), 1, 1);
        EmployerPensionBox = statutory::ui::AmountBox(page);
        grid->addWidget(EmployerPensionBox, 1, 2);
        grid->addWidget(new QLabel("(The normal pay for a month.)"), 1, 3);
        v->addLayout(grid);
        v->addWidget(new QLabel("NOTE:"));
        v->addWidget(payrun::ui::WrappedNote(
            page, "This is the correct setting for SSP.  You can, in special circumstances change the "
                  "employee and employer pensionable pays.  These figures can also be changed by "
                  "opening the pensionable pay screen in the \"Temporary Adjustment Screen.\""));
        v->addWidget(new QLabel("Manual page 52"));
        Pages->addWidget(page);
    }

    // Made after the pages so that the buttons go below them in the layout, and before the SetNext
    // calls, which need NextBtn to exist.
    const WizardButtons buttons = AddWizardButtons(this, layout, context_);
    BackButton = buttons.Back;
    NextBtn = buttons.Next;
    RemoveButton = buttons.Remove;
    CancelButton = buttons.Cancel;
    HelpButton = buttons.Help;
    connect(BackButton, &QPushButton::clicked, this, [this] { Back(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { Next(); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { Remove(); });
    AverageBox->SetNext(NextBtn);
    DaysBox->SetNext(NextBtn);
    PaymentBox->SetNext(NextBtn);
    // The extra payment goes on to the payment it makes up, which takes the focus but no typing.
    ExtraBox->SetNext(PaymentBox);
    EmployeePensionBox->SetNext(EmployerPensionBox);
    EmployerPensionBox->SetPrevious(EmployeePensionBox);
    EmployerPensionBox->SetNext(NextBtn);
    DaysBox->SetCancelButton(CancelButton);

    // The wizard starts on the average salary page or goes straight to the days. Starting on the
    // days does not rule out the first page: Back can still reach it when AverageSalaryPageInUse
    // is set.
    ShowPage(statutory::OpensAtAverageSalaryPage(tax, CurrentAdjustment.SSPAverageMonthlyPay) ? Wizard_SSP0
                                                                                              : Wizard_SSP1);
}

// Joins the session's current employee with the payrun state held at index employee_. The two must
// belong to the same person, so the wizard relies on CurrentEmployee staying the employee it was
// opened for.
PayrunEmployee Wizard_SSP::Who() const {
    const auto e = static_cast<size_t>(employee_);
    return {context_.Session.CurrentEmployee, context_.State.Snapshot[e],
            context_.State.EmployeePayCategory[e]};
}

// Holds as long as the pages were added in the order of the Page values.
Wizard_SSP::Page Wizard_SSP::CurrentPage() const {
    return static_cast<Page>(Pages->currentIndex());
}

// Fills the page from CurrentAdjustment and SSPAmount, so anything typed but not yet taken by Next
// is replaced when a page is shown again. The pension page is the exception: its boxes must be
// filled by the caller beforehand.
void Wizard_SSP::ShowPage(Page page) {
    store::Session& session = context_.Session;
    // Cleared before the page takes the focus, so the box it puts the focus in takes its first key as new.
    common::ui::ResetEntryOverwriteFlags();
    // The page has to be the visible one before the switch below puts the focus into it, as a
    // widget on a hidden page cannot take the focus at once.
    Pages->setCurrentIndex(page);
    RemoveButton->setVisible(page == Wizard_SSP0 || page == Wizard_SSP1);
    // Back is off on the first page, and on the days page unless the average salary page is in
    // use. Back() makes the same test for the days page, so the two conditions should be changed
    // together.
    BackButton->setEnabled(page != Wizard_SSP0 && (page != Wizard_SSP1 || AverageSalaryPageInUse));
    // The payment page is the last one for an employee whose PensionScheme is not 1, so the button
    // already says Finish there. The caption does not steer anything: Next decides by the current
    // page and by the outcome of applying the payment.
    NextBtn->setText(page == Wizard_SSP3 ||
                             (page == Wizard_SSP2 && session.CurrentEmployee.PensionScheme != 1)
                         ? "&Finish"
                         : "&Next >>>");
    switch (page) {
    case Wizard_SSP0:
        // Back from the days page shows the average stored there, in the box and in the note.
        AverageNote->setText("The average salary of this employee is less than £" +
                             Money2(session.Tax.LowerEarningsLimit) + ".  (The average monthly salary is £" +
                             Money2(CurrentAdjustment.SSPAverageMonthlyPay) + ".)");
        ShowAmount(AverageBox, CurrentAdjustment.SSPAverageMonthlyPay);
        AverageBox->setFocus();
        break;
    case Wizard_SSP1:
        // Worked out afresh on each showing, because the average salary it depends on may have
        // been changed on the page before.
        SSPAmount = statutory::SSPAmount(session.CurrentEmployee, session.Tax, Who().PayCategory,
                                         CurrentAdjustment.SSPAverageMonthlyPay, CurrentAdjustment.SSPDays);
        ShowWhole(DaysBox, CurrentAdjustment.SSPDays);
        ShowAmount(AmountBox, SSPAmount);
        DaysBox->setFocus();
        break;
    case Wizard_SSP2:
        // SSPBox must be filled before ChooseOption runs, since ChooseOption reads the SSP back
        // from that box to propose a payment.
        ShowAmount(SSPBox, SSPAmount);
        // The stored option is forced into 0 to 3 because it indexes SSPOption and the table of
        // frame heights. A stored 7 would select option 3, and a stored -1 option 0.
        ChooseOption(std::clamp<int>(CurrentAdjustment.SSPPaymentOption, 0, 3));
        break;
    case Wizard_SSP3:
        NextBtn->setFocus();
        break;
    }
}

// Gives a running figure while the user types. It leaves SSPAmount and CurrentAdjustment alone,
// asks nothing about the diary, and empties the amount when SSPAmountAsTyped returns no figure for
// the number.
void Wizard_SSP::DaysChanged() {
    // toInt gives 0 when the text is not a whole number, so an empty box, "abc" and "2.5" all
    // count as 0 days. The other places that read this box do the same, and Next asks for
    // confirmation of a 0.
    const int days = DaysBox->text().trimmed().toInt();
    if (const auto amount =
            statutory::SSPAmountAsTyped(context_.Session.CurrentEmployee, context_.Session.Tax,
                                        Who().PayCategory, CurrentAdjustment.SSPAverageMonthlyPay, days))
        ShowAmount(AmountBox, *amount);
    else
        AmountBox->clear();
}

// Settles the typed days when the focus goes to another widget, or when Next calls it directly.
// Returns false if the user refuses to give up the diary entries, and in that case nothing has
// been changed. The days are shown and priced here but not stored; Next puts them into
// CurrentAdjustment.
bool Wizard_SSP::DaysLeft(QWidget* to) {
    // Help and Remove do not depend on the number of days, so going there raises no question and
    // leaves the box as typed.
    if (to == HelpButton || to == RemoveButton) return true;
    const int days = DaysBox->text().trimmed().toInt();
    // On the way to the diary the question is skipped, as the diary is where the user can put the
    // disagreement right. The days are still tidied and priced below.
    if (to != UseDiaryButton && statutory::DiaryConflict(CurrentAdjustment.SSPDiaryDays, days)) {
        const WizardMessage question = statutory::DiaryConflictQuestion(CurrentAdjustment.SSPDiaryDays, days);
        // The preset answer is No, so a hasty Enter keeps the diary. Anything other than Yes
        // counts as a refusal.
        if (context_.Prompter.Ask(question.Title, question.Text, platform::Icon::Information,
                                  platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
            return false;
        // Clears the month in the working copy, so leaving the wizard without storing keeps the
        // session's diary entries.
        statutory::ClearDiaryMonth(CurrentAdjustment);
    }
    ShowWhole(DaysBox, days);
    SSPAmount = statutory::SSPAmount(context_.Session.CurrentEmployee, context_.Session.Tax,
                                     Who().PayCategory, CurrentAdjustment.SSPAverageMonthlyPay, days);
    ShowAmount(AmountBox, SSPAmount);
    return true;
}

void Wizard_SSP::OpenDiary() {
    const store::EmployeeRecord& employee = context_.Session.CurrentEmployee;
    // The diary needs a work pattern to tell working days from other days, so without one the user
    // gets the explanation and the days must be typed by hand.
    if (employee.WorkPattern[0] != 1) {
        context_.Prompter.Tell(
            "No work pattern available.",
            Paragraphs(
                {"You cannot use the SSP diary for this employee because you have not set a work pattern for "
                 "the employee.",
                 "The work pattern tells the computer which days the employee is expected to be at work in "
                 "any "
                 "week.  This information is necessary to keep track of SSP days.",
                 "You can set a work pattern for the employee on the main details screen for the employee "
                 "(using the 'Change Employee Details' button of the main option screen."}),
            platform::Icon::Error);
        return;
    }
    // The button's access key clicks it without taking the focus: the days box is left for the diary
    // here, before the page is disabled, so it does not count as leaving the days for elsewhere.
    UseDiaryButton->setFocus(Qt::OtherFocusReason);
    auto* diary = common::ui::NewScreen<Wizard_SSPDiaryfrm>(UseDiaryButton, context_, employee_,
                                                            CurrentAdjustment.SSPAbsences);
    // Two handlers share this flag, and both run after OpenDiary has returned, so a plain local
    // would be gone by then. The shared pointer keeps it alive until the last handler is dropped.
    auto accepted = std::make_shared<bool>(false);
    // The absences and the diary's day count are stored together and before the days box is
    // filled, so the box and SSPDiaryDays carry the same number from here on. Both go into the
    // working copy and reach the session through Store.
    connect(diary, &Wizard_SSPDiaryfrm::Accepted, this,
            [this, accepted](const AbsenceSlots& absences, int days) {
                *accepted = true;
                CurrentAdjustment.SSPAbsences = absences;
                CurrentAdjustment.SSPDiaryDays = static_cast<std::int16_t>(days);
                TakeDiaryDays(days);
            });
    // Centred, grown from the button; the page waits behind it. Cancel gives the keys back to the button,
    // the diary's OK sends them on to Next once the page is given back.
    common::ui::OpenScreen(*diary, UseDiaryButton,
                           {.Screen = &context_.Screen,
                            .Place = common::ui::Placement::GrownFrom(
                                UseDiaryButton, context_.Session.Practice.WindowOpeningSpeed)});
    // Runs however the diary ends, and the flag tells an accepted diary from one that was given
    // up. Having this as the context object drops the connection if the wizard goes first.
    connect(diary, &QObject::destroyed, this, [this, accepted] {
        if (*accepted) NextBtn->setFocus(Qt::OtherFocusReason);
    });
    diary->AddButton->setFocus(Qt::ActiveWindowFocusReason); // a period is entered by keys from Add
}

// Does what the end of DaysLeft does, without the diary question, because the number has just come
// from the diary. SSPDays itself is still unchanged until Next.
void Wizard_SSP::TakeDiaryDays(int days) {
    ShowWhole(DaysBox, days);
    SSPAmount = statutory::SSPAmount(context_.Session.CurrentEmployee, context_.Session.Tax,
                                     Who().PayCategory, CurrentAdjustment.SSPAverageMonthlyPay, days);
    ShowAmount(AmountBox, SSPAmount);
}

// Falls back to 0, pay only SSP, if no button is checked. ShowPage avoids that case by choosing an
// option each time it opens the payment page.
int Wizard_SSP::ChosenOption() const {
    for (int i = 0; i < 4; ++i)
        if (SSPOption[static_cast<size_t>(i)]->isChecked()) return i;
    return 0;
}

// Sets the whole payment page for one option: labels, which box can be typed in, proposed payment,
// colours and focus. The option must be 0 to 3. Choosing again, even the same option, replaces a
// typed extra amount or payment with figures taken from CurrentAdjustment.
void Wizard_SSP::ChooseOption(int option) {
    SSPOption[static_cast<size_t>(option)]->setChecked(true);
    const double ssp = BoxValue(SSPBox);
    OtherPayLabel->setVisible(option == 2);
    AddPaymentLabel->setVisible(option == 3);
    ExtraBox->setReadOnly(option != 3);
    ExtraBox->setEnabled(option == 3);
    Option3Label->setEnabled(option == 3);
    Option3Pound->setEnabled(option == 3);
    // The frame is as tall as the option's own lines need, in twips.
    static constexpr std::array<int, 4> FrameTwips{2600, 2515, 2515, 2775};
    // A twip is 1/1440 of an inch, so at 96 dots per inch the 2775 of the last option comes to 185
    // pixels.
    SSPFrame->setFixedHeight(common::ui::TwipsToPixelsY(FrameTwips[static_cast<size_t>(option)], SSPFrame));
    PaymentBox->setReadOnly(option != 2);
    if (option == 3)
        ShowAmount(ExtraBox, CurrentAdjustment.SSPNonSSPPeriodPayment);
    else
        ExtraBox->clear();
    // Proposed from the adjustment and the normal salary, not from what the boxes held under the
    // option chosen before.
    ShowAmount(PaymentBox, SSPProposedPayment(static_cast<statutory::SSPOption>(option), ssp,
                                              CurrentAdjustment, NormalSalary(Who().Standing)));
    // A box that only shows a figure takes the form's colour; the one open for typing is white (set
    // before the focus comes, so its highlight stays).
    const QColor form = FormColour();
    common::ui::SetBackColour(ExtraBox, option == 3 ? QColor(Qt::white) : form);
    common::ui::SetBackColour(PaymentBox, option == 2 ? QColor(Qt::white) : form);
    if (option == 2)
        PaymentBox->setFocus();
    else if (option == 3)
        ExtraBox->setFocus();
    else
        NextBtn->setFocus();
}

QColor Wizard_SSP::FormColour() const {
    const auto& back = context_.Screen.FormBackColour;
    return QColor(back.R, back.G, back.B);
}

bool Wizard_SSP::eventFilter(QObject* watched, QEvent* event) {
    // Enter on an option chooses it, and the option moves the focus to what it needs.
    if (event->type() == QEvent::KeyPress && common::ui::IsEnterKey(*static_cast<QKeyEvent*>(event)))
        for (QRadioButton* option : SSPOption)
            if (watched == option) {
                // A real click, unlike setChecked, makes the group emit idClicked, and that leads
                // on to ChooseOption. The key is then used up, so it does nothing further.
                option->click();
                return true;
            }
    // Under the fourth option the left arrow goes back from the payment to the extra payment.
    if (watched == PaymentBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Left && ChosenOption() == 3) {
        ExtraBox->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // The box handles the event first and the colour is set afterwards, otherwise its own painting
    // would win. Calling event() directly does not pass through the event filters, so this filter
    // is not entered again. The cast goes through QObject, where event() is public, and the call
    // still reaches the box's own override.
    if (watched == PaymentBox && event->type() == QEvent::FocusOut && PaymentBox->isReadOnly()) {
        // Shown only, the payment keeps the form's colour once the focus leaves it (the box's own leaving
        // paints it white, for a box open for typing).
        static_cast<QObject*>(PaymentBox)->event(event);
        common::ui::SetBackColour(PaymentBox, FormColour());
        return true;
    }
    // Stands after the left arrow test, so that under the fourth option the arrow has already
    // moved the focus and draws no message.
    if (watched == PaymentBox && TriesToChangeBox(event)) {
        const int option = ChosenOption();
        if (const auto text =
                statutory::SSPCannotChangePaymentText(static_cast<statutory::SSPOption>(option))) {
            // After the message the focus goes where the user can act: to the extra amount under
            // the fourth option, which makes up the payment, and otherwise to Next. An option with
            // no such text lets the event through to the box.
            context_.Prompter.Tell("Cannot change.", *text, platform::Icon::Information);
            (option == 3 ? static_cast<QWidget*>(ExtraBox) : NextBtn)->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Each case either returns early and keeps the page, or takes the page's figures and goes on. The
// payment page may go on to the pension page or store at once.
void Wizard_SSP::Next() {
    store::Session& session = context_.Session;
    switch (CurrentPage()) {
    case Wizard_SSP0:
        // Taken whatever its size, even below the earnings limit, because the page lets the user
        // go on and record absence without any SSP being paid.
        CurrentAdjustment.SSPAverageMonthlyPay = static_cast<float>(BoxValue(AverageBox));
        ShowPage(Wizard_SSP1);
        break;
    case Wizard_SSP1: {
        // The diary and the box must agree before the month is paid.
        if (std::exchange(conflictAnswered_, false) &&
            statutory::DiaryConflict(CurrentAdjustment.SSPDiaryDays, DaysBox->text().trimmed().toInt())) {
            DaysBox->setFocus();
            return;
        }
        // Reached by a press that has had no answer yet. Besides asking about the diary, it brings
        // the amount box up to date, which the code below relies on.
        if (!DaysLeft(NextBtn)) {
            DaysBox->setFocus();
            return;
        }
        const int days = DaysBox->text().trimmed().toInt();
        // Checked before the days are narrowed to 16 bits further down, so that an oversized
        // number is refused with a message and not stored as a different one.
        if (auto refusal = CountOutOfRange(days, MostSSPDays, "SSP days")) {
            context_.Prompter.Tell(refusal->Title, refusal->Text, platform::Icon::Error);
            DaysBox->setFocus();
            return;
        }
        // No days is allowed once confirmed, since an absence no longer than the waiting days is
        // still worth keeping in the diary.
        if (days == 0 &&
            context_.Prompter.Ask(
                "No SSP days",
                Paragraphs({"WARNING!", "There are no SSP days entered this month.",
                            "This can occur when you have entered information into the diary and "
                            "the period of absence is not greater than the number of waiting days.",
                            "Do you want to continue?"}),
                platform::Icon::Question, platform::Buttons::YesNo,
                platform::Answer::Yes) != platform::Answer::Yes)
            return;
        // Read from the box, so the amount judged here and carried to the payment page is the one
        // the user sees.
        const double amount = BoxValue(AmountBox);
        // A question comes back only for an amount judged very high. Refusing returns to the days,
        // before SSPDays has been changed.
        if (auto question =
                VeryHighSSPQuestion(amount, session.Tax, session.CurrentEmployee.SSPQualifyingDays);
            question &&
            context_.Prompter.Ask(question->Title, question->Text, platform::Icon::Question,
                                  platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes) {
            DaysBox->setFocus();
            return;
        }
        CurrentAdjustment.SSPDays = static_cast<std::int16_t>(days);
        SSPAmount = amount;
        ShowPage(Wizard_SSP2);
        break;
    }
    case Wizard_SSP2: {
        const int option = ChosenOption();
        PaymentThisMonth = BoxValue(PaymentBox);
        // Applied to the working copy, and the outcome tells what is left to do: a note about
        // several pay sources, a pension page, or a message that no pension change is needed.
        const auto outcome = ApplySSPPayment(CurrentAdjustment, static_cast<statutory::SSPOption>(option),
                                             BoxValue(SSPBox), BoxValue(ExtraBox), PaymentThisMonth, Who());
        if (outcome.NotePosts > 0)
            context_.Prompter.Tell("Note",
                                   "This employee is paid from " + std::to_string(outcome.NotePosts) +
                                       " separate sources.  The computer cannot decide how the SSP payment "
                                       "is to be split between the "
                                       "sources of pay.  The computer places the SSP payment as a special "
                                       "salary in the first available "
                                       "source of pay and reduces the other sources of pay to zero.  If the "
                                       "SSP is to be distributed "
                                       "across the sources of pay in a different way, the operator should "
                                       "adjust the special salaries.",
                                   platform::Icon::Information);
        // The boxes are filled before the page is shown because ShowPage just sets the focus
        // there. The return leaves storing to Finish.
        if (outcome.PensionPage) {
            ShowAmount(EmployeePensionBox, outcome.EmployeePensionablePay);
            ShowAmount(EmployerPensionBox, outcome.EmployerPensionablePay);
            ShowPage(Wizard_SSP3);
            return;
        }
        if (outcome.PensionSettingsMessage)
            context_.Prompter.Tell(
                "Pension settings",
                Paragraphs(
                    {"This employee is in the pension scheme but because the payment this month is the same "
                     "as "
                     "the normal monthly salary there is no adjustment this month to the pension settings.",
                     "Both the employee and the employer will pay pension contributions on the normal "
                     "monthly "
                     "salary.",
                     "The program has set the pension contributions accordingly."}),
                platform::Icon::Information);
        // With no pension page to come, this is the last step, so the record is written back and
        // the window closes.
        Store();
        break;
    }
    case Wizard_SSP3:
        Finish();
        break;
    }
}

// Takes the pensionable pays and settles the pensionable hours before storing. The warning about
// pensionable extras does not stop the process, but refusing the hours question does.
void Wizard_SSP::Finish() {
    if (HasPensionableExtras(CurrentAdjustment)) WarnPensionableExtras(context_.Prompter, "SSP");
    // Kept as a double because the tests and the hours below use it, while the record holds a
    // float, which cannot hold a sum such as 1234.56 exactly.
    const double employer = BoxValue(EmployerPensionBox);
    CurrentAdjustment.EmployeePensionablePay = static_cast<float>(BoxValue(EmployeePensionBox));
    CurrentAdjustment.EmployerPensionablePay = static_cast<float>(employer);
    const bool changed =
        EmployerPensionablePayChanged(PensionPage::SSP, employer, NormalSalary(Who().Standing));
    const HoursDecision decision = DecidePensionableHours(context_.Session.CurrentEmployee, changed);
    // Refusing leaves the pension page open and the session untouched. The pays already put into
    // the working copy do no harm, as the next Finish reads both boxes again.
    if (!ConfirmUsualHours(context_.Prompter, decision)) return;
    ApplyPensionableHours(CurrentAdjustment, decision, employer, Who());
    Store();
}

// Replaces the employee's whole record, so a change made to the session's record while the wizard
// was open would be overwritten.
void Wizard_SSP::Store() {
    context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)] = CurrentAdjustment;
    close();
}

// Goes back without checking or saving the current page. The default covers the first page, which
// has nothing before it.
void Wizard_SSP::Back() {
    switch (CurrentPage()) {
    case Wizard_SSP1:
        if (AverageSalaryPageInUse) ShowPage(Wizard_SSP0);
        break;
    case Wizard_SSP2:
        ShowPage(Wizard_SSP1);
        break;
    case Wizard_SSP3:
        ShowPage(Wizard_SSP2);
        break;
    default:
        break;
    }
}

void Wizard_SSP::Remove() {
    const std::string text =
        Paragraphs({"This button will remove all SSP data that has been entered this month for this "
                    "employee, including any "
                    "entries in the SSP diary.",
                    "This can be useful if you want to start allocating SSP payments to this employee again.",
                    "Salary will be returned to \"Basic\" salary and pension contributions (if applicable) "
                    "will be reset to "
                    "basic amounts.",
                    "Click on OK to continue."});
    // The preset answer is Cancel, because the removal also takes the diary entries and cannot be
    // undone from here.
    if (context_.Prompter.Ask("Remove SSP", text, platform::Icon::Information, platform::Buttons::OkCancel,
                              platform::Answer::Cancel) != platform::Answer::Ok) {
        if (CurrentPage() == Wizard_SSP1) DaysBox->setFocus();
        return;
    }
    // Works on the session's record and then closes without Store. Calling Store afterwards would
    // write the wizard's older copy over the record and bring the SSP data back.
    RemoveSSP(context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)], Who());
    close();
}

// The wizard deletes itself when closed, so a caller that keeps the returned pointer longer needs
// a guarded one such as QPointer.
QWidget* OpenSSPWizard(const payrun::ui::PayrunScreenContext& context, int employee, const QWidget* opener) {
    return common::ui::NewScreen<Wizard_SSP>(opener, context, employee);
}

} // namespace statutory::ui

#include "moc_Wizard_SSP.cpp"
