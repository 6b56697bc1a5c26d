/*
 * Builds a print-menu card for two budget reports and turns its settings into a print job. The
 * kind of report drives the rest: BudgetOptionChosen enables or empties the period choices and
 * refills the budget list, and PeriodChosen then fills the period list. OKBudget_Click reads the
 * widgets, refuses with a message if a choice is missing, and otherwise prints one of the two
 * documents. The months picked are kept in the session's array, not in the card.
 */
#include "pensions/ui/BudgetCard.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/PrintPrimitives.h"
#include "common/ui/CardFooter.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenKeys.h"
#include "pensions/BudgetAnalysis.h"
#include "pensions/EmployeeBudgetCosts.h"
#include "pensions/ui/CardControls.h"
#include "pensions/ui/ReimbursementCard.h"
#include "printing/ui/CardPrinting.h"

namespace pensions::ui {

using printing::ui::ClearOptions;
using printing::ui::Option;
using printing::ui::OptionSet;

// ChosenMonths is bound to the session's array, so a change made by the month chooser is seen by
// every holder of that array, the data-dump card among them.
BudgetCard::BudgetCard(const printing::ui::PrintMenuContext& context, QWidget* parent)
    : PrintCard(parent), ChosenMonths(context.Session.ChosenMonths), context_(context) {
    context_.Prompter.SetOwner(this);
    setObjectName("BudgetCard");
    auto* l = new QGridLayout(this);

    auto* type = new QGroupBox("Type of Budget Summary", this);
    auto* tl = new QVBoxLayout(type);
    const char* kinds[] = {"Summary of individual employee costs in a period (month, quarter, six months or "
                           "year) compared with budget",
                           "Staff costs compared with available budget each month. (can be viewed in View "
                           "Output screens)"};
    for (int i = 0; i < 2; ++i) {
        BudgetOption[i] = Option("BudgetOption" + QString::number(i), kinds[i], type);
        tl->addWidget(BudgetOption[i]);
    }
    l->addWidget(type, 0, 0, 1, 2);

    PeriodFrame = new QGroupBox("Choose Period", this);
    PeriodFrame->setObjectName("PeriodFrame");
    auto* pl = new QGridLayout(PeriodFrame);
    // The order sets the option numbers used throughout: 0 quarterly, 1 monthly, 2 six-monthly, 3
    // annual, 4 the months picked by hand. The last has no caption because the "Choose months"
    // button stands beside it in the same row.
    const char* periods[] = {"Quarterly statement", "Monthly statement", "6 monthly statement",
                             "Annual statement", ""};
    for (int i = 0; i < 5; ++i) {
        BudgetPeriodOption[i] = Option("BudgetPeriodOption" + QString::number(i), periods[i], PeriodFrame);
        pl->addWidget(BudgetPeriodOption[i], i, 0);
    }
    BudgetPeriodCombo = new QComboBox(PeriodFrame);
    BudgetPeriodCombo->setObjectName("BudgetPeriodCombo");
    pl->addWidget(BudgetPeriodCombo, 0, 1, 3, 1, Qt::AlignTop);
    ChooseMonths = common::ui::ScreenButton("ChooseMonths2", "Choose months", PeriodFrame);
    pl->addWidget(ChooseMonths, 4, 1);
    l->addWidget(PeriodFrame, 1, 0, 2, 1);

    auto* budget = new QGroupBox("Budget", this);
    auto* bl = new QVBoxLayout(budget);
    bl->addWidget(new QLabel("Select the budget to be analysed:-", budget));
    BudgetCombo = new QComboBox(budget);
    BudgetCombo->setObjectName("BudgetCombo");
    bl->addWidget(BudgetCombo);
    l->addWidget(budget, 1, 1);

    auto* setting = new QGroupBox("Setting", this);
    auto* sl = new QVBoxLayout(setting);
    BudgetAsIfCheck =
        new QCheckBox("\"As if\" budgets settings were the current settings (see HELP)", setting);
    BudgetAsIfCheck->setObjectName("BudgetAsIfCheck");
    sl->addWidget(BudgetAsIfCheck);
    l->addWidget(setting, 2, 1);

    const auto foot =
        common::ui::AddCardFooter(this, l, 3, "BudgetColourCheck", "Budget", context_.PrinterSetup);
    BudgetColourCheck = foot.Colour;
    ToPdfCheck = foot.ToPdf;
    OKBudget = foot.OK;
    SetupBudget = foot.Setup;
    HelpBudget = foot.Help;
    CancelBudget = foot.Cancel;

    // BudgetOptionChosen later reaches the period options' group through the first of them, so the
    // sets are made before any handler can run.
    OptionSet(BudgetOption, this);
    OptionSet(BudgetPeriodOption, this);
    // The clicked signal comes from the operator's click, not from setChecked, so the handlers can
    // set the options themselves without being called again.
    for (int i = 0; i < 2; ++i)
        connect(BudgetOption[i], &QRadioButton::clicked, this, [this, i] { BudgetOptionChosen(i); });
    for (int i = 0; i < 5; ++i)
        connect(BudgetPeriodOption[i], &QRadioButton::clicked, this, [this, i] { PeriodChosen(i); });
    // The activated signal likewise answers only the operator; clearing or refilling the list in
    // code does not move the focus on.
    connect(BudgetPeriodCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(BudgetPeriodCombo, OKBudget); });
    connect(BudgetCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(BudgetCombo, OKBudget); });
    connect(ChooseMonths, &QPushButton::clicked, this, [this] { ChooseMonthsClick(); });
    connect(OKBudget, &QPushButton::clicked, this, [this] { OKBudget_Click(); });
}

void BudgetCard::Entering(int) {
    // The "as if" setting starts off each time, and its box with it, so the box never shows a setting
    // that does not apply.
    BudgetAsIfCheck->setChecked(false);
    // Must come before the budget is chosen: it refills the budget list and leaves it with no
    // entry, so the next line then picks entry 1, the second budget name.
    BudgetOptionChosen(1);
    if (BudgetCombo->currentIndex() < 0) BudgetCombo->setCurrentIndex(1);
    common::ui::TickColourForColourPrinter(BudgetColourCheck, context_.Session.Practice.ColourPrinting);
    BudgetOption[1]->setFocus();
}

// Option 0 is the report on individual employees, which needs a period; option 1 has none, so its
// period controls are cleared and disabled.
void BudgetCard::BudgetOptionChosen(int option) {
    for (int i = 0; i < 2; ++i)
        BudgetOption[i]->setChecked(i == option);
    const bool periods = option == 0;
    PeriodFrame->setEnabled(periods);
    // Cleared through the group, because an exclusive group does not let its checked button be
    // unchecked by setChecked(false).
    ClearOptions(BudgetPeriodOption[0]->group());
    for (auto* o : BudgetPeriodOption)
        o->setEnabled(periods);
    // Option -1 has no entries, so the list is left empty and disabled; PeriodChosen fills it
    // again when periods apply.
    FillPeriodList(BudgetPeriodCombo, -1);
    ChooseMonths->setEnabled(false);
    if (periods) PeriodChosen(1);
    BudgetCombo->clear();
    for (const auto& name : context_.Session.Practice.BudgetNames)
        BudgetCombo->addItem(FromBytes(store::Trim(name)));
    // Added after the names, so its entry number equals the number of names. OKBudget_Click looks
    // for it at 11, which holds with eleven names at entries 0 to 10.
    if (!periods) BudgetCombo->addItem("All Budgets");
    BudgetCombo->setCurrentIndex(-1);
}

void BudgetCard::PeriodChosen(int option) {
    for (int i = 0; i < 5; ++i)
        BudgetPeriodOption[i]->setChecked(i == option);
    FillPeriodList(BudgetPeriodCombo, option);
    // Options 3 and 4 both leave the period list empty and disabled, but only 4 needs the month
    // button.
    ChooseMonths->setEnabled(option == 4);
}

void BudgetCard::ChooseMonthsClick() {
    PrintOutput_FundMonthsfrm::Choose(ChosenMonths, context_.Screen, ChooseMonths,
                                      context_.Session.Practice.WindowOpeningSpeed);
}

// Returns false in every case, so that a check can show its message and leave OKBudget_Click in
// one statement. The focus moves after the message, and the list drops down only if the widget is
// a combo box and dropDown asks for it.
bool BudgetCard::Refuse(const char* title, const std::string& text, QWidget* focus, bool dropDown) {
    context_.Prompter.Tell(title, text, platform::Icon::Warning);
    if (focus) {
        focus->setFocus();
        if (auto* combo = qobject_cast<QComboBox*>(focus); combo && dropDown) combo->showPopup();
    }
    return false;
}

bool BudgetCard::OKBudget_Click() {
    const bool perPost = BudgetOption[0]->isChecked();
    StatementPeriodChoice period;
    for (int i = 0; i < 5; ++i)
        if (BudgetPeriodOption[i]->isChecked()) period.Option = i;
    period.Entry = BudgetPeriodCombo->currentIndex();
    period.ChosenMonths = ChosenMonths;
    // The staff costs against the budget have no period of their own: they take the months chosen.
    const PeriodChoiceGap gap = perPost ? FindPeriodChoiceGap(period) : PeriodChoiceGap::None;
    if (gap == PeriodChoiceGap::NoOption)
        return Refuse("Error", "You have failed to select the period - Quarterly or Monthly, etc.", nullptr,
                      false);
    // Stands between the period checks on purpose of order: with "Monthly" chosen but neither a
    // month nor a budget, the missing budget is reported first and the missing month at the next
    // OK.
    if (BudgetCombo->currentIndex() < 0)
        return Refuse("No Period", "You have failed to select a budget to be analysed.", BudgetCombo, true);
    if (gap == PeriodChoiceGap::NoEntry)
        return Refuse("Error", "You have failed to select a period for the reimbursement summary",
                      BudgetPeriodCombo, true);
    if (gap == PeriodChoiceGap::NoMonths)
        return Refuse("Error", NoMonthsChosenText("budget statement"), ChooseMonths, false);

    auto& session = context_.Session;
    const auto& practice = session.Practice;
    views::BudgetSelection selection;
    const int entry = BudgetCombo->currentIndex();
    // Entry 3 gives Head 3 with All false; entry 11 gives All true and Head 1, so Head never holds
    // 11.
    selection.All = entry == 11;
    selection.Head = selection.All ? 1 : entry;
    selection.AsIf = BudgetAsIfCheck->isChecked();
    const ReportPeriod reportPeriod =
        StatementPeriodOf(perPost ? period : StatementPeriodChoice{4, -1, ChosenMonths});
    const bool colour = BudgetColourCheck->isChecked();
    const auto stamp = StampNow();
    // The lambda captures this method's locals by reference, so it may be run only while this call
    // lasts. Its result, and so the card's, is that of the document printed.
    return printing::ui::PrintCardDocument(
        context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            // Set on the job before either document is drawn, since both take the same job.
            job.PrintShading = practice.PrintShading;
            if (perPost)
                return PrintEmployeeBudgetCostsDocument(job, session.Data, practice, session.Tax,
                                                        reportPeriod, selection, colour, stamp);
            return PrintBudgetAnalysisDocument(job, session.Data, practice, session.Tax, selection, colour,
                                               stamp);
        });
}

} // namespace pensions::ui

#include "moc_BudgetCard.cpp"
