/*
 * Sets a year's staff costs against a chosen budget in three grids side by side, and prints the
 * same analysis. A choice in the list or a click on the check box runs PutDatainGrid, which asks
 * Selection what is wanted, builds the analysis afresh and refills every grid. Printing asks
 * Selection too, so paper and screen follow the same controls. The grids share their row numbers:
 * rows 0 to 11 are the months and row 12 the totals, so a change of rows must be made in all
 * three.
 */
#include "views/ui/ViewOutput_Budgetfrm.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <functional>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "pensions/BudgetAnalysis.h"
#include "platform/qt/QtText.h"
#include "store/Tables.h"

namespace views::ui {

namespace {

// Enter in the closed budget list takes the budget shown (stepped to with the arrows) as chosen.
class EnterChooses : public QObject {
  public:
    // The list becomes the filter's parent and deletes it, so the caller need not keep the
    // pointer.
    EnterChooses(QComboBox* list, std::function<void()> chosen)
        : QObject(list), list_(list), chosen_(chosen) {
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning false leaves the event to the list itself. While its drop-down is open, Enter
        // must still pick the highlighted entry there.
        if (event->type() != QEvent::KeyPress || list_->view()->isVisible()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        chosen_();
        // The key is used up here and does not reach the list.
        return true;
    }

  private:
    QComboBox* list_;
    std::function<void()> chosen_;
};

void SetCells(QTableWidget* grid, int row, const std::array<std::string, BudgetColumnCount>& cells) {
    // Column 0 holds the month's name, so the first cell goes into column 1.
    for (std::size_t k = 0; k < cells.size(); ++k)
        SetCell(grid, row, static_cast<int>(k) + 1, cells[k]);
}

void SetSigned(QTableWidget* grid, int row, int column, const std::string& text, double value) {
    // SetCell has to come first: it makes the item that the next line colours. Zero counts as
    // black.
    SetCell(grid, row, column, text);
    grid->item(row, column)->setForeground(value < 0 ? QColor(Qt::red) : QColor(Qt::black));
}

} // namespace

ViewOutput_Budgetfrm::ViewOutput_Budgetfrm(ViewContext& context, QWidget* parent)
    : ViewWindow(context, "ViewOutput_Budgetfrm", "Analysis of Staff Costs.", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Staff Budgets", this);
    auto* fl = new QVBoxLayout(frame);
    auto* explanation = new QLabel("This screen will compare staff costs with the available budget.  Any of "
                                   "the ten budgets can be select from "
                                   "the drop-down menu in the lower left corner of the screen.  Negative "
                                   "(red) figures suggest that the staff "
                                   "costs have exceeded the available budget. ",
                                   frame);
    explanation->setWordWrap(true);
    fl->addWidget(explanation);
    layout->addWidget(frame);

    auto* grids = new QGridLayout;
    const char* titles[] = {"Payments to staff from the selected budget.", "Budget", "Figures to date"};
    // The number of headings also sets each grid's number of columns, here 7, 2 and 2, so the
    // column numbers in PutDatainGrid must follow any change.
    const QStringList headings[] = {{"Month", "Salaries", "Overtime\ncash adjust.\n& relief pay",
                                     "Employer's\nNIC", "Employer's\nPension", "Less any\nrecovered\nSSP/SMP",
                                     "Net Staff\nCosts"},
                                    {"Budget\nAvailable", "Balance\nin the \nMonth"},
                                    {"Balance\nto date", "Variance (%)\nunder/over\nbudget"}};
    for (int g = 0; g < 3; ++g) {
        auto* heading = new QLabel(titles[g], this);
        heading->setObjectName(QString("HeadingGrid%1").arg(g));
        grids->addWidget(heading, 0, g);
        BudgetGrid[static_cast<std::size_t>(g)] =
            MakeGrid(this, QString("BudgetGrid%1").arg(g), 13, static_cast<int>(headings[g].size()));
        BudgetGrid[static_cast<std::size_t>(g)]->setHorizontalHeaderLabels(headings[g]);
        grids->addWidget(BudgetGrid[static_cast<std::size_t>(g)], 1, g);
    }
    grids->setColumnStretch(0, 3);
    grids->setColumnStretch(1, 1);
    grids->setColumnStretch(2, 1);
    layout->addLayout(grids);

    auto* bottom = new QHBoxLayout;
    BudgetCombo = new QComboBox(this);
    BudgetCombo->setObjectName("BudgetCombo");
    // The order of the entries matters, because Selection turns the position in the list straight
    // into a budget number.
    for (const auto& name : BudgetChoices(context_.Session.Practice))
        BudgetCombo->addItem(platform::FromCp1252(name));
    SSCheck1 = new QCheckBox("\"As if\" budget settings were the current settings (see HELP screen)", this);
    SSCheck1->setObjectName("SSCheck1");
    PrintBudget = common::ui::ScreenButton("PrintBudget", "&Print", this);
    bottom->addWidget(BudgetCombo);
    bottom->addWidget(SSCheck1);
    ToPdfCheck = PdfBox(this);
    setTabOrder(ToPdfCheck, PrintBudget); // the box first, as it stands
    bottom->addStretch();
    bottom->addWidget(ToPdfCheck);
    bottom->addWidget(PrintBudget);
    AddHelpAndCancel(bottom);
    layout->addLayout(bottom);
    connect(PrintBudget, &QPushButton::clicked, this, [this] {
        auto& session = context_.Session;
        // Read once at the click, before the operator is asked for a canvas. The print function
        // may capture it by reference because PrintWith runs it before returning.
        const BudgetSelection selection = Selection();
        PrintWith(context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            pensions::PrintBudgetAnalysisDocument(job, session.Data, session.Practice, session.Tax, selection,
                                                  session.Practice.ColourPrinting == 1, pensions::StampNow());
        });
    });
    // The activated signal comes from the operator's choice and not from setCurrentIndex, so the
    // constructor fills the grids itself at its end.
    connect(BudgetCombo, &QComboBox::activated, this, [this] {
        PutDatainGrid();
        common::ui::MoveOnFromChoice(BudgetCombo, Cancel);
    });
    // Stepping with the arrows already raises activated and refills the grids, so Enter has only
    // the focus to move on.
    new EnterChooses(BudgetCombo, [this] { Cancel->setFocus(); });
    connect(SSCheck1, &QCheckBox::clicked, this, &ViewOutput_Budgetfrm::PutDatainGrid);
    // Set before the first fill, so the window opens on budget 1.
    BudgetCombo->setCurrentIndex(1);
    PutDatainGrid();
    resize(1150, 560);
}

// Entry 11 asks for all budgets together, and Head is then just set to 1. For other entries Head
// is the list position, so entry 4 means budget 4.
BudgetSelection ViewOutput_Budgetfrm::Selection() const {
    BudgetSelection selection;
    const int entry = BudgetCombo->currentIndex();
    selection.All = entry == 11;
    selection.Head = selection.All ? 1 : entry;
    selection.AsIf = SSCheck1->isChecked();
    return selection;
}

void ViewOutput_Budgetfrm::PutDatainGrid() {
    auto& session = context_.Session;
    const BudgetSelection selection = Selection();
    // Kept over the building of the analysis and put back after it, so the session stays on the
    // month it was on.
    const int period = session.CurrentTaxPeriod;
    const common::ui::Hourglass hourglass;
    const BudgetAnalysis a = BuildBudgetAnalysis(session.Data, session.Practice, session.Tax, selection);
    session.CurrentTaxPeriod = period;
    // Clearing deletes the cells but keeps the headings. Months that the new selection leaves
    // blank would otherwise go on showing the former budget's figures and red text.
    for (auto* grid : BudgetGrid)
        grid->clearContents();
    // Months are numbered from 1, rows and a.Months from 0: month 4 uses Months[3] and row 3, but
    // entry 4 of the month names.
    for (int m = 1; m <= 12; ++m) {
        const auto& row = a.Months[static_cast<std::size_t>(m - 1)];
        const int r = m - 1;
        SetCell(BudgetGrid[0], r, 0, store::Trim(store::MonthNames()[static_cast<std::size_t>(m)]),
                Qt::AlignLeft | Qt::AlignVCenter);
        // Costs, budget and balances are decided separately, so a month may show its budget while
        // its costs or balance stay blank.
        if (row.HasData) SetCells(BudgetGrid[0], r, BudgetMonthCells(row.Sums));
        SetCell(BudgetGrid[1], r, 0, row.Budget ? common::FormatAmountText(*row.Budget) : std::string());
        // Leaves the balance, the balance to date and the variance of this month without cells.
        if (!row.Shown) continue;
        SetSigned(BudgetGrid[1], r, 1, common::FormatAmountText(row.Balance), row.Balance);
        SetSigned(BudgetGrid[2], r, 0, common::FormatAmountText(row.BalanceToDate), row.BalanceToDate);
        const std::string variance = BudgetVarianceCell(row.Variance);
        // The variance may be absent, and reading it here relies on BudgetVarianceCell giving an
        // empty text in that case.
        if (!variance.empty()) SetSigned(BudgetGrid[2], r, 1, variance, *row.Variance);
    }
    SetCell(BudgetGrid[0], 12, 0, "Totals", Qt::AlignLeft | Qt::AlignVCenter);
    SetCells(BudgetGrid[0], 12, BudgetTotalCells(a.YearTotals));
    // The totals row has a yearly budget but no balance or variance; without a yearly budget its
    // cell is blank.
    SetCell(BudgetGrid[1], 12, 0, a.AnnualBudget ? common::FormatAmountText(*a.AnnualBudget) : std::string());
    // Done last, since the widths are measured from the texts now in the cells.
    for (auto* grid : BudgetGrid)
        grid->resizeColumnsToContents();
}

} // namespace views::ui

#include "moc_ViewOutput_Budgetfrm.cpp"
