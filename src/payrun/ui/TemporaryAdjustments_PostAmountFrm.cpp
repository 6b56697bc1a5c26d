/*
 * Takes the month's cash adjustment or relief payment for one employee, either as a single amount
 * or as one amount per post with a running total. The kind picks the texts, the array in the
 * adjustment record and the pension test, so both payments share one path. The constructor fills
 * the boxes from the session's record. OK stores the amounts first, and then either opens the
 * pension question or recalculates the pension itself, stores the record again and closes.
 */
#include "payrun/ui/TemporaryAdjustments_PostAmountFrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/ui/TemporaryAdjustments_Pension_AmountAdjustfrm.h"
#include "store/DataSet.h"

namespace payrun::ui {

namespace {

// The value is written only when shown is true. Boxes of unused posts, and the total box before
// its first sum, start without text.
common::ui::EntryBox* NewAmountBox(QWidget* parent, double value, bool shown) {
    auto* box = new common::ui::EntryBox(parent, common::ui::EntryBox::Kind::Amount);
    box->SetPadWidth(900);
    if (shown)
        box->setText(
            common::ui::PadTextToBoxWidth(QString::fromStdString(common::FormatAmountText(value)), 900, box));
    return box;
}

// The wording that differs between cash and relief. PostLabel ends in an open bracket, which the
// constructor closes after adding the post's title.
struct KindTexts {
    const char* OnePostName;
    const char* SeveralPostsName;
    const char* Caption;
    const char* OnePostLabel;
    const char* PostLabel;
    const char* Note;
};

// The two sets are static, so the reference returned stays valid after the call.
const KindTexts& Texts(PostAmountKind kind) {
    static const KindTexts cash{
        "TemporaryAdjustments_CashFrm",
        "TemporaryAdjustments_CashMultiplefrm",
        "Cash adjustment for ",
        "&Cash adjustment this month",
        "Cash adjustment (",
        "Positive or negative cash adjustments can be given to any of the elements of pay "
        "which have been declared in the employee's main file.   Only the elements of pay "
        "which have been declared in this employee's main file will be active."};
    static const KindTexts relief{
        "TemporaryAdjustments_ReliefCategory1Frm",
        "TemporaryAdjustments_ReliefCategory2Frm",
        "Relief payment to ",
        "&Relief payment this month",
        "Relief payment (",
        "Relief payments can be given to any of the elements of pay which have been "
        "declared in the employee's main file.   Only the elements of pay which have been "
        "declared in this employee's main file will be active."};
    return kind == PostAmountKind::Cash ? cash : relief;
}

// Returns a reference into the record given, not a copy. The constructor reads the session's
// amounts through it, while RunOK passes its own copy of the record and has the new amounts
// written there.
std::array<float, 5>& Field(store::TempAdjustmentRecord& a, PostAmountKind kind) {
    return kind == PostAmountKind::Cash ? a.PostCashAdjustment : a.PostReliefPayment;
}

} // namespace

TemporaryAdjustments_PostAmountFrm::TemporaryAdjustments_PostAmountFrm(PayrunScreenContext context,
                                                                       int employee, PostAmountKind kind,
                                                                       bool onePost, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee),
      kind_(kind), onePost_(onePost) {
    context_.Prompter.SetOwner(this);
    const KindTexts& texts = Texts(kind);
    setObjectName(onePost ? texts.OnePostName : texts.SeveralPostsName);
    // Closing destroys the window, so a pointer to it must not be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    common::ui::ResetEntryOverwriteFlags();
    const store::EmployeeRecord& record = context_.Session.CurrentEmployee;
    const auto& amounts = Field(context_.Session.PayrunAdjustments[static_cast<size_t>(employee)], kind);
    setWindowTitle(texts.Caption + QString::fromLatin1(store::EmployeeFullName(record)));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    std::vector<QWidget*> order;
    // The two layouts use different members: AmountBox exists only with one post, the Amountbox
    // array only with several. RunOK has to test onePost_ before it touches either.
    if (onePost) {
        AmountBox = NewAmountBox(this, amounts[0], true);
        AmountBox->setObjectName("AmountBox");
        auto* label = common::ui::Caption(texts.OnePostLabel, AmountBox, this);
        grid->addWidget(label, 0, 0);
        grid->addWidget(new QLabel(QString::fromUtf8("£"), this), 0, 1);
        grid->addWidget(AmountBox, 0, 2);
        order.push_back(AmountBox);
    } else {
        // Each post takes two grid rows, 2p for the amount and 2p + 1 for its budget. The fifth
        // post (p = 4) ends on row 9, which is why the total stands on row 10.
        for (int p = 0; p < 5; ++p) {
            const auto& post = record.Posts[static_cast<size_t>(p)];
            const bool inUse = store::InUse(post.InUse);
            auto* box = NewAmountBox(this, amounts[static_cast<size_t>(p)], inUse);
            box->setObjectName(QString("Amountbox%1").arg(p));
            auto* amountLabel = new QLabel(this);
            auto* sourceLabel = new QLabel(this);
            auto* pound = new QLabel(QString::fromUtf8("£"), this);
            amountLabel->setObjectName(QString("AmountLabel%1").arg(p));
            sourceLabel->setObjectName(QString("SourceLabel%1").arg(p));
            pound->setObjectName(QString("Pound%1").arg(p));
            if (inUse) {
                // The range test keeps the head inside the names that can be looked up. With a
                // head of 11 or -1 the name stays empty and the line reads only "Budget - ".
                const int head = post.BudgetHead;
                const std::string budget =
                    head >= 0 && head <= 10 ? context_.Session.Practice.BudgetNames[static_cast<size_t>(head)]
                                            : "";
                amountLabel->setText(texts.PostLabel + QString::fromLatin1(post.Title.Trimmed()) + ")");
                sourceLabel->setText("Budget - " + QString::fromLatin1(budget).trimmed());
                order.push_back(box);
                // The check refuses nothing: it is there to bring the total up to date and returns
                // true whatever was typed.
                box->SetCheck([this](QWidget*) {
                    ShowTotal();
                    return true;
                });
            } else {
                amountLabel->setText("Payment slot is not used");
                for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(amountLabel),
                                   static_cast<QWidget*>(sourceLabel), static_cast<QWidget*>(pound)})
                    w->setEnabled(false);
            }
            // Both labels right-aligned, 200 twips short of the line's "£".
            for (QLabel* label : {amountLabel, sourceLabel}) {
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The grid already puts its own spacing between the columns, so only the rest is
                // added as margin. If 200 twips came to 13 pixels and the spacing were 6, the
                // margin would be 7; with a spacing of 20 it stays at 0 instead of going negative.
                label->setContentsMargins(
                    0, 0, std::max(0, common::ui::TwipsToPixelsX(200, this) - grid->horizontalSpacing()), 0);
            }
            grid->addWidget(amountLabel, 2 * p, 0);
            grid->addWidget(sourceLabel, 2 * p + 1, 0);
            grid->addWidget(pound, 2 * p, 1);
            grid->addWidget(box, 2 * p, 2);
            Amountbox[static_cast<size_t>(p)] = box;
            AmountLabel[static_cast<size_t>(p)] = amountLabel;
            SourceLabel[static_cast<size_t>(p)] = sourceLabel;
        }
        SpacePostLines(grid, {Amountbox[0], Amountbox[1], Amountbox[2], Amountbox[3], Amountbox[4]},
                       kind == PostAmountKind::Cash ? 600 : 690);
        // The total shares the array with the posts at index 5, so loops over posts must stop at
        // 4. It can't be typed in or focused and is left out of the order list.
        Amountbox[5] = NewAmountBox(this, 0, false);
        Amountbox[5]->setObjectName("Amountbox5");
        Amountbox[5]->setReadOnly(true);
        Amountbox[5]->setFocusPolicy(Qt::NoFocus);
        // The total only shows a figure: in the form's colour.
        const auto& back = context_.Screen.FormBackColour;
        common::ui::SetBackColour(Amountbox[5], QColor(back.R, back.G, back.B));
        grid->addWidget(new QLabel("Total", this), 10, 0);
        grid->addWidget(Amountbox[5], 10, 2);
        auto* note = new QLabel(texts.Note, this);
        note->setWordWrap(true);
        layout->addWidget(note);
        ShowTotal();
    }
    AddDialogButtons(context_, this, layout, order, OK, Cancel, Help, [this] { RunOK(); });
    if (AmountBox) AmountBox->SetDown(AmountBox); // one post: only Enter goes on, to OK
}

// Adds up the boxes of the posts in use. Disabled boxes belong to unused slots and are skipped, so
// 100 and -25.50 in two used posts give 74.50. It needs the several-posts layout to be built,
// because it reads and writes the Amountbox entries without a null test.
void TemporaryAdjustments_PostAmountFrm::ShowTotal() {
    double total = 0;
    for (size_t p = 0; p < 5; ++p)
        if (Amountbox[p]->isEnabled()) total += Amountbox[p]->Amount();
    Amountbox[5]->setText(common::ui::PadTextToBoxWidth(
        QString::fromStdString(common::FormatAmountText(total)), 900, Amountbox[5]));
}

// Stores the amounts and then settles their effect on the pension, by a question or by
// recalculating at once.
void TemporaryAdjustments_PostAmountFrm::RunOK() {
    store::Session& session = context_.Session;
    const store::EmployeeRecord& record = session.CurrentEmployee;
    // Starts at zero, so with one post the entries 1 to 4 go on as zero.
    CashAmounts amounts{};
    if (onePost_)
        amounts[0] = AmountBox->Amount();
    else
        for (size_t p = 0; p < 5; ++p)
            amounts[p] = Amountbox[p]->Amount();
    const auto e = static_cast<size_t>(employee_);
    // Changes are made on a copy, which is put into the session in two steps: with the new amounts
    // now, and again at the end with the recalculated pension.
    store::TempAdjustmentRecord pending = session.PayrunAdjustments[e];
    StorePostAmounts(record, amounts, onePost_, Field(pending, kind_));
    // What OK stores stays stored however the question below ends.
    session.PayrunAdjustments[e] = pending;
    // Cash and relief have separate tests for the question, but both look at the same record,
    // amounts and number of posts.
    const bool asks = kind_ == PostAmountKind::Cash ? AsksCashPensionQuestion(record, amounts, onePost_)
                                                    : AsksReliefPensionQuestion(record, amounts, onePost_);
    if (asks) {
        // The question gets the pending record and this dialog as its opener. The dialog is not
        // closed on this path, and the recalculation below is skipped.
        auto* question = common::ui::NewScreen<TemporaryAdjustments_Pension_AmountAdjustfrm>(
            this, context_, employee_, kind_, pending, this);
        ShowQuestionOver(context_, question, this);
        question->OK->setFocus();
        return;
    }
    // The pensionable pay follows every change of pay (also on the several-posts paths).
    RecalculatePension({record, context_.State.Snapshot[e], session.Practice.MonthlySalaryFormula}, pending,
                       context_.Prompter);
    // RecalculatePension has worked on the copy only, so without this second store its result
    // would be lost.
    session.PayrunAdjustments[e] = pending;
    close();
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_PostAmountFrm.cpp"
