/*
 * Builds the budget entry window and keeps twelve monthly figures and the annual total in step.
 * The session's amounts are put into thirteen boxes, and from then on the text in those boxes is
 * the working copy until OK hands it to OkBudgetAmounts. Leaving a month recalculates the total;
 * leaving the total checks it against the months and lets March take the difference, unless the
 * operator is heading for Split. In that case totalUnchecked_ carries the pending check over to
 * Split_Click or OK_Click.
 */
#include "setup/ui/SetupOptions_SetBudgets2frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "setup/Budgets.h"
#include "store/FixedText.h"
#include "store/Tables.h"
#include "common/ui/ScreenWindow.h"

namespace setup::ui {

using common::ui::EntryBox;

SetupOptions_SetBudgets2frm::SetupOptions_SetBudgets2frm(store::Session& session,
                                                         platform::Prompter& prompter, int budget,
                                                         std::function<void()> saved, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), session_(session), prompter_(prompter), budget_(budget),
      saved_(std::move(saved)) {
    prompter_.SetOwner(this);
    setObjectName("SetupOptions_SetBudgets2frm");
    setWindowTitle("Staff Budgets");
    // Closing also deletes the window, so it must be created with new, and a pointer kept
    // elsewhere goes stale once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    BudgetNameLabel = new QLabel(
        "Budget name:-  " +
            platform::FromCp1252(store::Trim(session.Practice.BudgetNames[static_cast<size_t>(budget)])),
        this);
    BudgetNameLabel->setObjectName("BudgetNameLabel");
    l->addWidget(BudgetNameLabel);
    auto* amounts = new QGroupBox("Amounts", this);
    auto* g = new QGridLayout(amounts);
    for (int i = 0; i < 13; ++i) {
        auto* box = new EntryBox(amounts, EntryBox::Kind::Amount);
        box->setObjectName(QString("BudgetBox%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        BudgetBox[static_cast<size_t>(i)] = box;
        const QString label =
            i == 12 ? "Annual Total"
                    : platform::FromCp1252(store::Trim(store::MonthNames()[static_cast<size_t>(i + 1)]));
        // Months fill two blocks of six rows, each block a label column and a box column; the
        // total sits alone in row 6. Box 8, for example, goes in row 2 with its label in column 2
        // and its entry in column 3.
        g->addWidget(new QLabel(label, amounts), i < 12 ? i % 6 : 6, i < 12 ? (i / 6) * 2 : 0);
        g->addWidget(box, i < 12 ? i % 6 : 6, i < 12 ? (i / 6) * 2 + 1 : 1);
        common::ui::SetLeaveCheck(box, [this, i](QWidget* towards) { return BoxLeft(i, towards); });
    }
    l->addWidget(amounts);
    auto* help = new QGroupBox("Instructions", this);
    auto* hl = new QVBoxLayout(help);
    hl->addWidget(
        new QLabel("A budget figure for each month can be entered, or an annual budget can be divided "
                   "equally throughout the year.",
                   help));
    hl->addWidget(new QLabel("See the HELP screen for more information.", help));
    l->addWidget(help);
    auto* buttons = new QHBoxLayout;
    Split = new QPushButton("Split", this);
    Split->setObjectName("Split");
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    Help = new QPushButton("Help", this);
    Help->setObjectName("Help");
    for (auto* b : {Split, OK, Cancel, Help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    l->addLayout(buttons);
    // The chain is linked in a second pass because each box needs its successor, and the last one
    // needs OK, to exist already.
    for (size_t i = 0; i < 13; ++i) {
        BudgetBox[i]->SetNext(i < 12 ? static_cast<QWidget*>(BudgetBox[i + 1]) : OK);
        if (i > 0) BudgetBox[i]->SetPrevious(BudgetBox[i - 1]);
        BudgetBox[i]->SetCancelButton(Cancel);
    }
    const auto& p = session.Practice;
    // Stored months count from 1 and boxes from 0, hence m - 1; the annual total is kept
    // separately and goes in box 12.
    for (int m = 1; m <= 12; ++m)
        Show(m - 1, p.MonthlyBudget[static_cast<size_t>(m)][static_cast<size_t>(budget)]);
    Show(12, p.AnnualBudget[static_cast<size_t>(budget)]);
    common::ui::ResetEntryOverwriteFlags();
    // The lambda drops the bool that clicked carries; connected directly, it would arrive as
    // fromTotalBox.
    connect(Split, &QPushButton::clicked, this, [this] { Split_Click(); });
    connect(OK, &QPushButton::clicked, this, &SetupOptions_SetBudgets2frm::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &SetupOptions_SetBudgets2frm::Close);
    common::ui::ConnectHelpButton(Help, this);
    common::ui::ScreenKeys::Attach(this, OK, Cancel);
}

void SetupOptions_SetBudgets2frm::Show(int box, double value) {
    BudgetBox[static_cast<size_t>(box)]->setText(QString::fromStdString(common::FormatAmountText(value)));
}

// A month that cannot be read counts as 0 here, so the sums still work while an entry is faulty.
// The faulty text itself stays in its box.
std::array<double, 12> SetupOptions_SetBudgets2frm::Months() const {
    std::array<double, 12> months{};
    for (size_t i = 0; i < 12; ++i)
        months[i] = ReadFigure(platform::ToCp1252(BudgetBox[i]->text())).value_or(0);
    return months;
}

// The result tells the leave check whether the move may go ahead; false comes only from a refused
// total. The figure is redisplayed before anything is compared, so later reads see the formatted
// text.
bool SetupOptions_SetBudgets2frm::BoxLeft(int box, QWidget* towards) {
    const auto value = ReadFigure(platform::ToCp1252(BudgetBox[static_cast<size_t>(box)]->text()));
    if (!value) return true; // left as typed: OK names it
    Show(box, *value);
    if (box < 12) {
        // This runs even if the month was not altered, so a total that differed from the months is
        // replaced by their sum.
        Show(12, SumOfMonths(Months()));
        return true;
    }
    if (towards == Split) {
        // The split is asked for next; until it is made, the total is still to be checked.
        totalUnchecked_ = true;
        return true;
    }
    return CheckAnnualTotal(*value);
}

// The flag is cleared first because this is the check it was waiting for. After a Cancel it
// therefore stays false, and OK_Click finds the mismatch by comparing the figures again.
bool SetupOptions_SetBudgets2frm::CheckAnnualTotal(double total) {
    totalUnchecked_ = false;
    const auto months = Months();
    if (TotalDiffersFromMonths(months, total) &&
        prompter_.Ask(
            "Wrong addition.",
            "The Annual Total has been changed and does not equal the sum of the monthly budgets.\n\n"
            "The computer will adjust the March budget figure to ensure that the sum of the monthly "
            "figures equals the Annual Total.\n\n"
            "You can alter any monthly budget figure or use the \"Split\" button to split the Annual "
            "Total over the 12 months.",
            platform::Icon::Warning, platform::Buttons::OkCancel,
            platform::Answer::Ok) != platform::Answer::Ok)
        return false;
    // March is box 11. With the other eleven months at 100 each and a total of 1250, it becomes
    // 150. This line also runs without a question when the figures already agree.
    Show(11, MarchForTotal(months, total));
    return true;
}

// The pending flag is folded into fromTotalBox before it is cleared, so a refused split still
// knows that the operator came from the total.
void SetupOptions_SetBudgets2frm::Split_Click(bool fromTotalBox) {
    fromTotalBox = fromTotalBox || totalUnchecked_;
    totalUnchecked_ = false;
    const auto answer =
        prompter_.Ask("Split Annual Budget",
                      "This button will take the figure for annual budget and split it into 12 equal "
                      "monthly parts.\n\nAny spare pence will be put in the last month's budget.\n\n"
                      "Do you want to continue?",
                      platform::Icon::Question, platform::Buttons::YesNoCancel, platform::Answer::Yes);
    if (answer != platform::Answer::Yes) {
        // Back in the total box, leaving it again runs BoxLeft, so the check put off for the split
        // is still made.
        if (fromTotalBox) BudgetBox[12]->setFocus();
        return;
    }
    const auto total = ReadFigure(platform::ToCp1252(BudgetBox[12]->text()));
    if (!total) {
        BudgetBox[12]->setFocus();
        return;
    }
    // For a total of 100.00 the equal part is 8.33; twelve of those make 99.96, so March gets the
    // spare 4 pence and shows 8.37.
    const auto months = SplitAnnualBudget(*total);
    for (int i = 0; i < 12; ++i)
        Show(i, months[static_cast<size_t>(i)]);
    Show(12, *total);
    OK->setFocus();
}

void SetupOptions_SetBudgets2frm::OK_Click() {
    // A total that no check has matched to the months (left for the split, which was not made, or
    // kept by Cancel on the warning) is checked now: the months and the total are stored in step.
    if (const auto total = ReadFigure(platform::ToCp1252(BudgetBox[12]->text()));
        total && (totalUnchecked_ || TotalDiffersFromMonths(Months(), *total)) && !CheckAnnualTotal(*total)) {
        BudgetBox[12]->setFocus();
        return;
    }
    // The texts are collected only after the total check, which may have just rewritten March.
    // They are passed on as typed, so an unreadable entry reaches OkBudgetAmounts instead of
    // turning into 0.
    std::array<std::string, 13> boxes;
    for (size_t i = 0; i < 13; ++i)
        boxes[i] = platform::ToCp1252(BudgetBox[i]->text());
    const auto r = OkBudgetAmounts(budget_, boxes, session_, prompter_);
    if (r.Outcome != CardOutcome::Saved) {
        // A negative Focus means that no box is to be singled out; the window stays open either
        // way.
        if (r.Focus >= 0) BudgetBox[static_cast<size_t>(r.Focus)]->setFocus();
        return;
    }
    // The callback runs before Close, while this window is still open, and may be empty.
    if (saved_) saved_();
    Close();
}

void SetupOptions_SetBudgets2frm::Close() {
    close();
}

} // namespace setup::ui

#include "moc_SetupOptions_SetBudgets2frm.cpp"
