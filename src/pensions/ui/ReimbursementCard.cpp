/*
 * Prints reimbursement documents chosen through four sets of options: registrar payments, cost
 * statements, PS4A and PS4, a group summary or a user-defined summary. The sets limit one another,
 * so a handler may open or close the others as well as fill its own list: registrars rule out
 * budgets, summary types and single employees, and a group forces the general layout. OK5_Click
 * checks the final state, builds the claim settings and hands the job to the matching print
 * function. A modal month chooser serves periods that fit no standard length. Entering resets the
 * sets in an order that matters.
 */
#include "pensions/ui/ReimbursementCard.h"

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/ui/CardFooter.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "pensions/CostStatements.h"
#include "pensions/GroupCostSummary.h"
#include "pensions/RegistrarPayments.h"
#include "pensions/ReimbursementClaim.h"
#include "pensions/UserSummary.h"
#include "pensions/ui/CardControls.h"
#include "printing/ui/CardPrinting.h"
#include "printing/ui/CardWidgets.h"
#include "store/Tables.h"

namespace pensions::ui {

using printing::ui::ClearOptions;
using printing::ui::Option;
using printing::ui::OptionSet;

namespace {

// The practice's count says how many headings are in use; the texts past it (a new data set holds "0" in
// each) are not headings.
bool HasGroupHeadings(const store::PracticeSettings& practice) {
    return practice.GroupHeadingCount > 0;
}

// The month names are padded with blanks in front: the blank that Space types (it ticks the month) must
// not search on to the next name and tick that one too.
class PaddedMonthList : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    void keyboardSearch(const QString& search) override {
        if (!search.trimmed().isEmpty()) QListWidget::keyboardSearch(search);
    }
};

} // namespace

// Months 1 to 12 stand at rows 0 to 11, so chosen_[3] belongs to row 2; slot 0 of the array is not
// used. The months already chosen come up highlighted, which lets the user amend an earlier
// choice.
PrintOutput_FundMonthsfrm::PrintOutput_FundMonthsfrm(std::array<bool, 13>& chosen, QWidget* parent)
    : QDialog(parent), chosen_(chosen) {
    setObjectName("PrintOutput_FundMonthsfrm");
    setWindowTitle("Months to be included in Summary");
    auto* l = new QVBoxLayout(this);
    auto* a =
        new QLabel("A reimbursement summary can be produced for a collection of months which do not fit "
                   "with a quarter, 6 month or year period.",
                   this);
    auto* b =
        new QLabel("Click on a month to highlight it and include it in the reimbursement summary.  Click "
                   "again if you want to remove the highlight.",
                   this);
    a->setWordWrap(true);
    b->setWordWrap(true);
    l->addWidget(a);
    MonthsList = new PaddedMonthList(this);
    MonthsList->setObjectName("MonthsList");
    MonthsList->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int m = 1; m <= 12; ++m) {
        // Padded in front, so the names stand right-aligned in a column of their own.
        MonthsList->addItem(
            common::ui::PadTextToWidth(FromBytes(store::Trim(store::MonthNames()[m])), 1400, MonthsList));
        MonthsList->item(m - 1)->setSelected(chosen_[m]);
    }
    l->addWidget(MonthsList);
    l->addWidget(b);
    auto* buttons = new QHBoxLayout;
    OK = common::ui::ScreenButton("OK", "OK", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    buttons->addWidget(Help);
    l->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A window of its own: the card's F1 does not reach it. F2 stands for OK wherever the focus is.
    common::ui::ScreenKeys::Attach(this, OK, Cancel)->WholeWindow();
    common::ui::ConnectHelpButton(Help, this);
}

void PrintOutput_FundMonthsfrm::Choose(std::array<bool, 13>& chosen, const common::ScreenGeometry* screen,
                                       QWidget* button, int windowOpeningSpeed) {
    const std::unique_ptr<PrintOutput_FundMonthsfrm> chooser(
        common::ui::NewScreen<PrintOutput_FundMonthsfrm>(button, chosen));
    // Without the practice's screen it stands where the window system puts it.
    const auto place = screen ? common::ui::Placement::GrownFrom(button, windowOpeningSpeed)
                              : common::ui::Placement::WhereItStands();
    common::ui::OpenScreenModal(*chooser, button, {.Screen = screen, .Place = place, .OpenerWaits = false});
}

// Copies every row, unselected ones too, so a month whose highlight was removed is cleared as
// well.
void PrintOutput_FundMonthsfrm::OK_Click() {
    for (int m = 1; m <= 12; ++m)
        chosen_[m] = MonthsList->item(m - 1)->isSelected();
    accept();
}

ReimbursementCard::ReimbursementCard(const printing::ui::PrintMenuContext& context, QWidget* parent)
    : PrintCard(parent), ChosenMonths(context.Session.ChosenMonths), context_(context) {
    context_.Prompter.SetOwner(this);
    setObjectName("ReimbursementCard");
    auto* l = new QGridLayout(this);

    auto* period = new QGroupBox("Period", this);
    auto* pl = new QGridLayout(period);
    // These positions are the period numbers passed to FillPeriodList and StatementPeriodChoice.
    // Quarterly comes before monthly here, unlike on the pension card, so numbers must not be
    // carried over from one to the other. The fifth option has no caption because the Choose
    // months button stands beside it.
    const char* periods[] = {"Quarterly statement", "Monthly statement", "6 monthly statement",
                             "Annual statement", ""};
    for (int i = 0; i < 5; ++i) {
        PeriodOption[i] = Option("PeriodOption" + QString::number(i), periods[i], period);
        pl->addWidget(PeriodOption[i], i, 0);
    }
    ChooseMonths = common::ui::ScreenButton("ChooseMonths0", "Choose months", period);
    pl->addWidget(ChooseMonths, 4, 1);
    PeriodCombo = new QComboBox(period);
    PeriodCombo->setObjectName("PeriodCombo");
    pl->addWidget(PeriodCombo, 0, 1, 3, 1, Qt::AlignTop);
    l->addWidget(period, 0, 0);

    auto* budget = new QGroupBox("Select Budget", this);
    budget->setObjectName("FrameType");
    auto* bl = new QGridLayout(budget);
    EmployeeOption[0] = Option("EmployeeOption0", "Allocated to budget:-", budget);
    EmployeeOption[1] = Option("EmployeeOption1", "Registrar / assistants", budget);
    ReimbursementCombo = new QComboBox(budget);
    ReimbursementCombo->setObjectName("ReimbursementCombo");
    // The list under its option, so that both options keep their whole captions in the narrow frame.
    bl->addWidget(EmployeeOption[0], 0, 0);
    bl->addWidget(ReimbursementCombo, 1, 0);
    bl->addWidget(EmployeeOption[1], 2, 0);
    l->addWidget(budget, 0, 1);

    SummaryFrame = new QGroupBox("Type of Summary", this);
    SummaryFrame->setObjectName("SummaryFrame");
    auto* sl = new QGridLayout(SummaryFrame);
    // The order is fixed by the tests in OK5_Click: 2 is the general layout and 3 the user-defined
    // summary, while 0 and 1 share one print function.
    const char* kinds[] = {"Individual employee statements (originally the PS4A and PS4)",
                           "Practice summary (originally the PS4)", "General layout", "User-defined summary"};
    for (int i = 0; i < 4; ++i) {
        SummaryOption[i] = Option("SummaryOption" + QString::number(i), kinds[i], SummaryFrame);
        sl->addWidget(SummaryOption[i], i, 0);
    }
    // EmployeeKindChosen clears these four through group(), so they need a button group. The other
    // sets are not cleared and get by with Qt's rule that radio buttons of one parent exclude each
    // other.
    OptionSet(SummaryOption, this);
    UserCombo = new QComboBox(SummaryFrame);
    UserCombo->setObjectName("UserCombo");
    // Sized for a layout's 20-character name, so filling the list never widens the screen.
    UserCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    UserCombo->setMinimumContentsLength(20);
    sl->addWidget(UserCombo, 3, 1);
    l->addWidget(SummaryFrame, 1, 0);

    auto* number = new QGroupBox("Number of Employees", this);
    auto* nl = new QGridLayout(number);
    const char* numbers[] = {"All employees", "Single employee", "Group of employees"};
    for (int i = 0; i < 3; ++i) {
        NumberOption[i] = Option("NumberOption" + QString::number(i), numbers[i], number);
        nl->addWidget(NumberOption[i], i, 0);
    }
    EmployeeCombo = new QComboBox(number);
    EmployeeCombo->setObjectName("EmployeeCombo");
    EmployeeCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EmployeeCombo->setMinimumContentsLength(20);
    nl->addWidget(EmployeeCombo, 1, 1, 2, 1, Qt::AlignTop);
    l->addWidget(number, 1, 1);

    const auto foot =
        common::ui::AddCardFooter(this, l, 2, "ReimbursementColourCheck", "5", context_.PrinterSetup);
    ReimbursementColourCheck = foot.Colour;
    ToPdfCheck = foot.ToPdf;
    OK5 = foot.OK;
    Setup5 = foot.Setup;
    Help5 = foot.Help;
    Cancel5 = foot.Cancel;

    // The handlers call one another directly where a choice has effects elsewhere. Connecting
    // clicked, which setChecked does not emit, keeps those calls from starting a second round.
    for (int i = 0; i < 5; ++i)
        connect(PeriodOption[i], &QRadioButton::clicked, this, [this, i] { PeriodChosen(i); });
    for (int i = 0; i < 2; ++i)
        connect(EmployeeOption[i], &QRadioButton::clicked, this, [this, i] { EmployeeKindChosen(i); });
    for (int i = 0; i < 4; ++i)
        connect(SummaryOption[i], &QRadioButton::clicked, this, [this, i] { SummaryChosen(i); });
    for (int i = 0; i < 3; ++i)
        connect(NumberOption[i], &QRadioButton::clicked, this, [this, i] { NumberChosen(i); });
    connect(PeriodCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(PeriodCombo, OK5); });
    connect(ChooseMonths, &QPushButton::clicked, this, [this] { ChooseMonthsClick(); });
    connect(OK5, &QPushButton::clicked, this, [this] { OK5_Click(); });
}

// NumberChosen comes last because EmployeeKindChosen still sees the old number option. If the card
// was left on a group, EmployeeKindChosen(0) closes all summary types but the general layout, and
// NumberChosen(0) then opens them again. The months are forgotten on each entry.
void ReimbursementCard::Entering(int) {
    ChosenMonths = {};
    common::ui::TickColourForColourPrinter(ReimbursementColourCheck,
                                           context_.Session.Practice.ColourPrinting);
    PeriodChosen(0);
    EmployeeKindChosen(0);
    SummaryChosen(0);
    NumberChosen(0);
}

void ReimbursementCard::PeriodChosen(int option) {
    for (int i = 0; i < 5; ++i)
        PeriodOption[i]->setChecked(i == option);
    FillPeriodList(PeriodCombo, option);
    // Choosing another period leaves ChosenMonths as it is, so a return to the fifth option finds
    // the same months.
    ChooseMonths->setEnabled(option == 4);
}

// The registrar document takes no budget, summary type or single employee, so option 1 closes all
// of these. Going back to budgets opens the summary types again but checks none, and OK5_Click
// then asks for one.
void ReimbursementCard::EmployeeKindChosen(int option) {
    for (int i = 0; i < 2; ++i)
        EmployeeOption[i]->setChecked(i == option);
    ReimbursementCombo->clear();
    const bool groups = HasGroupHeadings(context_.Session.Practice);
    if (option == 1) {
        SetListEnabled(ReimbursementCombo, false);
        SummaryFrame->setEnabled(false);
        ClearOptions(SummaryOption[0]->group());
        for (auto* o : SummaryOption)
            o->setEnabled(false);
        // The registrar option is already checked at this point, so NumberChosen leaves the
        // summary types closed. Called before that check it would open them again.
        NumberChosen(0);
        NumberOption[1]->setEnabled(false);
        NumberOption[2]->setEnabled(false);
        UserCombo->setCurrentIndex(-1);
        SetListEnabled(UserCombo, false);
        return;
    }
    SetListEnabled(ReimbursementCombo, true);
    // All budgets takes entry 0, so the budget names start at entry 1; OK5_Click takes that 1 off
    // again. The card starts on the first named budget, not on All budgets.
    ReimbursementCombo->addItem("All budgets");
    for (const auto& name : context_.Session.Practice.BudgetNames)
        ReimbursementCombo->addItem(FromBytes(store::Trim(name)));
    ReimbursementCombo->setCurrentIndex(1);
    // A group summary exists in the general layout only.
    const bool group = NumberOption[2]->isChecked();
    SummaryFrame->setEnabled(!group);
    for (int i = 0; i < 4; ++i)
        SummaryOption[i]->setEnabled(!group || i == 2);
    NumberOption[1]->setEnabled(true);
    NumberOption[2]->setEnabled(groups);
}

// Fills the layout list for option 3 alone and leaves it empty otherwise. The names have to keep
// the order UserSummaryLayoutNames gives, because PrintUserDefinedSummary passes position + 1 as
// the layout.
void ReimbursementCard::SummaryChosen(int option) {
    for (int i = 0; i < 4; ++i)
        SummaryOption[i]->setChecked(i == option);
    UserCombo->clear();
    if (option == 3)
        for (const auto& name : UserSummaryLayoutNames(context_.Session.Data))
            UserCombo->addItem(FromBytes(name));
    UserCombo->setCurrentIndex(-1);
    SetListEnabled(UserCombo, option == 3);
}

// One list serves two purposes: employees for option 1, group headings for option 2.
// EmployeeListNumbers is filled for employees alone, since a group is identified by its position.
// Option 2 may call EmployeeKindChosen(0), and EmployeeKindChosen(1) calls NumberChosen(0), but
// neither of those calls leads back to the other method, so they end.
void ReimbursementCard::NumberChosen(int option) {
    for (int i = 0; i < 3; ++i)
        NumberOption[i]->setChecked(i == option);
    EmployeeCombo->clear();
    EmployeeListNumbers.clear();
    if (option == 1 && !EmployeeOption[1]->isChecked()) {
        for (int n = 1; n <= store::MaxEmployees; ++n) {
            const auto e = context_.Session.Data.ReadEmployeeRecordRaw(n);
            // Skipped records make list positions and employee numbers differ: with records 1 and
            // 4 in use, position 1 is employee 4.
            if (!store::InUse(e.InUse)) continue;
            EmployeeCombo->addItem(FromBytes(store::EmployeeFullName(e)));
            EmployeeListNumbers.push_back(n);
        }
    }
    if (option == 2) {
        const auto& practice = context_.Session.Practice;
        // Headings start at slot 1, so the highest usable index is the size less 1. If the stored
        // count were 12 and the array held 11 slots, the loop would stop at 10 instead of reading
        // past the end.
        const int count =
            std::min<int>(practice.GroupHeadingCount, static_cast<int>(practice.GroupHeadings.size()) - 1);
        for (int g = 1; g <= count; ++g)
            EmployeeCombo->addItem(
                FromBytes(store::Trim(practice.GroupHeadings[static_cast<std::size_t>(g)])));
        SummaryChosen(2);
        SummaryFrame->setEnabled(false);
        for (int i = 0; i < 4; ++i)
            SummaryOption[i]->setEnabled(i == 2);
        // NumberOption[2] is already checked, so EmployeeKindChosen(0) takes its group branch and
        // keeps just the general layout enabled.
        if (EmployeeOption[1]->isChecked()) EmployeeKindChosen(0);
        EmployeeOption[1]->setEnabled(false);
    } else {
        EmployeeOption[1]->setEnabled(true);
        if (!EmployeeOption[1]->isChecked()) {
            SummaryFrame->setEnabled(true);
            for (auto* o : SummaryOption)
                o->setEnabled(true);
        }
    }
    EmployeeCombo->setCurrentIndex(-1);
    SetListEnabled(EmployeeCombo, (option == 1 && !EmployeeOption[1]->isChecked()) || option == 2);
}

void ReimbursementCard::ChooseMonthsClick() {
    PrintOutput_FundMonthsfrm::Choose(ChosenMonths, context_.Screen, ChooseMonths,
                                      context_.Session.Practice.WindowOpeningSpeed);
}

// Returns -1 when none is checked; OK5_Click relies on that for a cleared summary set. The count
// must not exceed the array that options points into.
int ReimbursementCard::Chosen(const QRadioButton* const* options, int count) const {
    for (int i = 0; i < count; ++i)
        if (options[i]->isChecked()) return i;
    return -1;
}

// Returns false in all cases, so a check can tell the user and leave OK5_Click in one statement.
// The focus widget may be null, and dropDown has no effect on one that is not a combo box, such as
// ChooseMonths.
bool ReimbursementCard::Refuse(const std::string& text, QWidget* focus, bool dropDown) {
    context_.Prompter.Tell("Error", text, platform::Icon::Warning);
    if (focus) {
        focus->setFocus();
        if (auto* combo = qobject_cast<QComboBox*>(focus); combo && dropDown) combo->showPopup();
    }
    return false;
}

bool ReimbursementCard::OK5_Click() {
    const StatementPeriodChoice period{Chosen(PeriodOption.data(), 5), PeriodCombo->currentIndex(),
                                       ChosenMonths};
    // The gap is worked out once but reported in two steps: a missing option comes first, while a
    // missing list entry or month waits until all the option sets have been checked.
    const PeriodChoiceGap gap = FindPeriodChoiceGap(period);
    const int kind = Chosen(EmployeeOption.data(), 2);
    const int summary = Chosen(SummaryOption.data(), 4);
    const int number = Chosen(NumberOption.data(), 3);
    if (gap == PeriodChoiceGap::NoOption)
        return Refuse("You have failed to select the period - Quarterly or Monthly.", nullptr, false);
    if (kind < 0) return Refuse("You have failed to select the type of employee.", nullptr, false);
    if (kind == 0 && ReimbursementCombo->currentIndex() < 0)
        return Refuse("You have failed to select the reimbursement category.", nullptr, false);
    if (kind == 0 && summary < 0)
        return Refuse(
            "You have failed to select the type of summay - PS4A, General Layout or User-defined Layout.",
            nullptr, false);
    if (number < 0)
        return Refuse("You have failed to select the number of employees - All, Single or Group", nullptr,
                      false);
    if (gap == PeriodChoiceGap::NoEntry)
        return Refuse("You have failed to select a period for the reimbursement summary", PeriodCombo, true);
    if (gap == PeriodChoiceGap::NoMonths)
        return Refuse(NoMonthsChosenText("reimbursement statement"), ChooseMonths, false);
    if (number == 1 && EmployeeCombo->currentIndex() < 0)
        return Refuse("You have failed to select a single employee.", EmployeeCombo, true);
    if (number == 2 && EmployeeCombo->currentIndex() < 0)
        return Refuse("You have failed to select a Group Heading", EmployeeCombo, true);
    if (kind == 0 && summary == 3 && UserCombo->currentIndex() < 0)
        return Refuse("You have failed to select a user-defined summary.", UserCombo, true);
    if (number == 2 && summary != 2)
        return Refuse("Group summaries can only be produced in the General Layout.", nullptr, false);

    auto& session = context_.Session;
    const auto& practice = session.Practice;
    const ReportPeriod reportPeriod = StatementPeriodOf(period);
    const bool colour = ReimbursementColourCheck->isChecked();
    // The registrar document takes this one time for the whole job; the other documents get the
    // clock instead.
    const auto stamp = StampNow();
    // Each statement page is stamped when it is printed.
    const StampClock clock(StampNow);
    if (kind == 1) {
        return printing::ui::PrintCardDocument(
            context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
                job.PrintShading = practice.PrintShading;
                if (PrintRegistrarPaymentsDocument(
                        job, session.Data, practice, session.Tax.SMPCompensationPercent,
                        session.Tax.SSPRecoveryPercent, reportPeriod, colour, stamp))
                    return true;
                // A false result can also mean that the printer setup failed or the user
                // cancelled, which these fields mark with -1. The message about missing data is
                // kept for the case that remains.
                if (job.PrinterSetupFailed != -1 && job.PrintCancelled != -1)
                    context_.Prompter.Tell("No registrars / assistants",
                                           "There were no registrars / assistants with data in this period",
                                           platform::Icon::Warning);
                return false;
            });
    }
    ClaimSettings claim;
    claim.Period = reportPeriod;
    const int entry = ReimbursementCombo->currentIndex();
    // Undoes the extra first entry: entry 0 becomes AllBudgets, entry 1 becomes head 0 and entry 3
    // becomes head 2.
    claim.BudgetHead = entry == 0 ? AllBudgets : entry - 1;
    claim.Tax = session.Tax;
    if (context_.Screen)
        claim.FormBackColour = {context_.Screen->FormBackColour.R, context_.Screen->FormBackColour.G,
                                context_.Screen->FormBackColour.B};
    // 0 stands for no single employee. EmployeeListNumbers is empty unless number is 1, so it may
    // be indexed in that case alone.
    const int only =
        number == 1 ? EmployeeListNumbers[static_cast<std::size_t>(EmployeeCombo->currentIndex())] : 0;
    // Headings are stored from slot 1, so position 0 is group 1. For all employees nothing is
    // selected and this gives 0, which goes unused.
    const int group = EmployeeCombo->currentIndex() + 1;
    if (summary == 3) return PrintUserDefinedSummary(claim, only, colour, clock);
    return printing::ui::PrintCardDocument(
        context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            job.PrintShading = practice.PrintShading;
            // The group test has to come first: a group also has summary 2 and would otherwise
            // print as ordinary cost statements.
            if (number == 2)
                return PrintGroupCostSummaryDocument(job, session.Data, practice, claim, group, colour,
                                                     clock);
            if (summary == 2)
                return PrintCostStatementsDocument(job, session.Data, practice, claim, only, colour, clock);
            return PrintPS4ADocument(job, session.Data, practice, claim, only, summary == 0, colour, clock);
        });
}

// Asks about the declaration sheet before the job starts, so Cancel leaves nothing printed. No
// still prints the summary, just without the sheet.
bool ReimbursementCard::PrintUserDefinedSummary(const ClaimSettings& claim, int onlyEmployee, bool colour,
                                                const StampClock& clock) {
    const auto answer = context_.Prompter.Ask(
        "Option of Declaration Sheet",
        "When you print a \"User-Defined Summary\" you have the option of producing a declaration sheet "
        "which "
        "can accompany the summary when it is submitted to the Health Authority or Health Board.\n\nDo you "
        "want to print a declaration sheet with the user-defined surgery?",
        platform::Icon::Question, platform::Buttons::YesNoCancel, platform::Answer::Yes);
    if (answer == platform::Answer::Cancel) return false;
    auto& session = context_.Session;
    UserSummaryRequest request;
    // Layouts count from 1: the first name in the list, position 0, is layout 1. OK5_Click has
    // refused an empty selection, so 0 is not passed.
    request.Layout = UserCombo->currentIndex() + 1;
    request.Scope.Period = claim.Period;
    request.Scope.BudgetHead = claim.BudgetHead;
    request.Scope.Tax = claim.Tax;
    request.OnlyEmployee = onlyEmployee;
    return printing::ui::PrintCardDocument(
        context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            job.PrintShading = session.Practice.PrintShading;
            return PrintUserSummaryDocument(job, session.Data, session.Practice, request,
                                            answer == platform::Answer::Yes, colour, clock);
        });
}

} // namespace pensions::ui

#include "moc_ReimbursementCard.cpp"
