/*
 * Takes one employee's cash adjustment for the month, either as a single amount or as five amounts
 * with a running total. The boxes start from the PayrunAdjustments entry at the employee index,
 * while the name and the posts come from the session's CurrentEmployee, so index and record must
 * mean the same person. OK works on a copy of that entry: it stores the cash, then either hands
 * the copy to the pension question or recalculates the pension and writes the copy back. Cancel
 * closes without writing.
 */
#include "payrun/ui/TemporaryAdjustments_CashFrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "payrun/ui/TemporaryAdjustments_Pension_CashAdjustfrm.h"
#include "store/DataSet.h"

namespace payrun::ui {

namespace {

// With shown false the box starts without a text: unused posts stay that way, and the total box is
// filled later by ShowTotal.
common::ui::EntryBox* AmountBox(QWidget* parent, double value, bool shown) {
    auto* box = new common::ui::EntryBox(parent, common::ui::EntryBox::Kind::Amount);
    box->SetPadWidth(900);
    if (shown)
        box->setText(
            common::ui::PadTextToBoxWidth(QString::fromStdString(common::FormatAmountText(value)), 900, box));
    return box;
}

} // namespace

TemporaryAdjustments_CashFrm::TemporaryAdjustments_CashFrm(PayrunScreenContext context, int employee,
                                                           bool onePost, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)), employee_(employee), onePost_(onePost) {
    setObjectName(onePost ? "TemporaryAdjustments_CashFrm" : "TemporaryAdjustments_CashMultiplefrm");
    setAttribute(Qt::WA_DeleteOnClose);
    common::ui::ResetEntryOverwriteFlags();
    // The context parameter has been moved from by now, so everything below reads the context_
    // member.
    const store::EmployeeRecord& record = context_.Session.CurrentEmployee;
    const auto& cash = context_.Session.PayrunAdjustments[static_cast<size_t>(employee)].PostCashAdjustment;
    setWindowTitle("Cash adjustment for " + QString::fromLatin1(store::EmployeeFullName(record)));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    std::vector<QWidget*> order;
    if (onePost) {
        CashBox = AmountBox(this, cash[0], true);
        CashBox->setObjectName("CashBox");
        auto* label = new QLabel("&Cash adjustment this month", this);
        label->setBuddy(CashBox);
        grid->addWidget(label, 0, 0);
        grid->addWidget(new QLabel(QString::fromUtf8("£"), this), 0, 1);
        grid->addWidget(CashBox, 0, 2);
        order.push_back(CashBox);
    } else {
        for (int p = 0; p < 5; ++p) {
            const auto& post = record.Posts[static_cast<size_t>(p)];
            const bool inUse = store::InUse(post.InUse);
            auto* box = AmountBox(this, cash[static_cast<size_t>(p)], inUse);
            box->setObjectName(QString("Cashbox%1").arg(p));
            auto* cashLabel = new QLabel(this);
            auto* sourceLabel = new QLabel(this);
            auto* pound = new QLabel(QString::fromUtf8("£"), this);
            if (inUse) {
                // The name is looked up only for a head from 0 to 10, so a stored -1 or 11 never
                // indexes BudgetNames.
                const int head = post.BudgetHead;
                const std::string budget =
                    head >= 0 && head <= 10 ? context_.Session.Practice.BudgetNames[static_cast<size_t>(head)]
                                            : "";
                cashLabel->setText("Cash adjustment (" + QString::fromLatin1(post.Title.Trimmed()) + ")");
                sourceLabel->setText("Budget - " + QString::fromLatin1(budget).trimmed());
                // Only posts in use join the key chain, so moving from box to box passes over the
                // unused slots.
                order.push_back(box);
                connect(box, &common::ui::EntryBox::Left, this, [this] { ShowTotal(); });
            } else {
                cashLabel->setText("Payment slot is not used");
                // Disabling the box is also what makes ShowTotal leave it out of the sum.
                for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(cashLabel),
                                   static_cast<QWidget*>(sourceLabel), static_cast<QWidget*>(pound)})
                    w->setEnabled(false);
            }
            // A post takes two rows: index 1 has its title and box in row 2 and its budget in row
            // 3. The last index, 4, ends at row 9, so the total goes in row 10.
            grid->addWidget(cashLabel, 2 * p, 0);
            grid->addWidget(sourceLabel, 2 * p + 1, 0);
            grid->addWidget(pound, 2 * p, 1);
            grid->addWidget(box, 2 * p, 2);
            Cashbox[static_cast<size_t>(p)] = box;
            CashLabel[static_cast<size_t>(p)] = cashLabel;
            SourceLabel[static_cast<size_t>(p)] = sourceLabel;
        }
        Cashbox[5] = AmountBox(this, 0, false);
        Cashbox[5]->setObjectName("Cashbox5");
        Cashbox[5]->setReadOnly(true);
        Cashbox[5]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(new QLabel("Total", this), 10, 0);
        grid->addWidget(Cashbox[5], 10, 2);
        auto* note =
            new QLabel("Positive or negative cash adjustments can be given to any of the elements of pay "
                       "which have been declared in the employee's main file.   Only the elements of pay "
                       "which have been declared in this employee's main file will be active.",
                       this);
        note->setWordWrap(true);
        layout->addWidget(note);
        // Must wait until all six boxes exist, since it reads the first five and writes the sixth.
        ShowTotal();
    }
    layout->addLayout(MakeOkCancelHelp(this, OK, Cancel, Help));
    // MakeOkCancelHelp has just set OK; pushed any earlier it would still be null.
    order.push_back(OK);
    ChainEntryBoxes(order, Cancel);
    connect(OK, &QPushButton::clicked, this, [this] { RunOK(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { close(); });
    ConnectScreenButtons(context_, this, OK, Cancel, Help);
}

// Adds up the enabled boxes afresh each time, so amounts of 100 and -25.5 give 74.5 whatever the
// total said before. For the several-posts dialog only: with one post the Cashbox entries are
// null.
void TemporaryAdjustments_CashFrm::ShowTotal() {
    double total = 0;
    for (size_t p = 0; p < 5; ++p)
        if (Cashbox[p]->isEnabled()) total += Cashbox[p]->Amount();
    Cashbox[5]->setText(common::ui::PadTextToBoxWidth(QString::fromStdString(common::FormatAmountText(total)),
                                                      900, Cashbox[5]));
}

void TemporaryAdjustments_CashFrm::RunOK() {
    store::Session& session = context_.Session;
    const store::EmployeeRecord& record = session.CurrentEmployee;
    // Starts at zero, so with one post the other four amounts stay zero.
    CashAmounts amounts{};
    if (onePost_)
        amounts[0] = CashBox->Amount();
    else
        for (size_t p = 0; p < 5; ++p)
            amounts[p] = Cashbox[p]->Amount();
    const auto e = static_cast<size_t>(employee_);
    // A copy, so the session's entry stays as it was while the pension question is still open.
    store::TempAdjustmentRecord pending = session.PayrunAdjustments[e];
    StoreCash(record, amounts, onePost_, pending);
    if (AsksCashPensionQuestion(record, amounts, onePost_)) {
        // The cash is kept only once the question is answered.
        auto* question = new TemporaryAdjustments_Pension_CashAdjustfrm(context_, employee_, pending, this,
                                                                        parentWidget());
        ShowQuestionOver(context_, question, this);
        question->OK->setFocus();
        return;
    }
    // The pensionable pay follows every change of pay (also on the several-posts path).
    RecalculatePension({record, context_.State.Snapshot[e], session.Practice.MonthlySalaryFormula}, pending,
                       context_.Prompter);
    // Written after the recalculation, so the session gets the new cash and the pension that
    // follows from it together.
    session.PayrunAdjustments[e] = pending;
    close();
}

} // namespace payrun::ui
