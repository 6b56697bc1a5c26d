/*
 * Edits the basic salary for the month, for a single post, for five posts with a total, or for an
 * assistant. Each box is marked as basic or special by comparing it with the standing pay
 * snapshot, and MarkAmounts redoes the marks, the total and the Reinstate button after each
 * change. Reinstate writes the standing salaries to the session at once. OK stores the typed
 * salaries, then either opens the pension question and hides this dialog, or recalculates the
 * pension, stores again and closes.
 */
#include "payrun/ui/TemporaryAdjustments_SalaryOfMonthFrm.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/NumberText.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/ReplacementSalary.h"
#include "payrun/ui/TemporaryAdjustments_GrossNetfrm.h"
#include "payrun/ui/TemporaryAdjustments_Pension_SalaryOfMonthfrm.h"
#include "store/DataSet.h"

namespace payrun::ui {

namespace {

common::ui::EntryBox* NewSalaryBox(QWidget* parent) {
    auto* box = new common::ui::EntryBox(parent, common::ui::EntryBox::Kind::Amount);
    box->SetPadWidth(900);
    return box;
}

} // namespace

// Builds one salary line or five, depending on the kind. Assistant and one-post dialogs share the
// single-line layout and differ in the explanatory note, the object name and the question asked on
// OK.
TemporaryAdjustments_SpecialCategoryFrm::TemporaryAdjustments_SpecialCategoryFrm(PayrunScreenContext context,
                                                                                 int employee,
                                                                                 SpecialSalaryKind kind,
                                                                                 QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee),
      kind_(kind) {
    context_.Prompter.SetOwner(this);
    setObjectName(kind == SpecialSalaryKind::OnePost        ? "TemporaryAdjustments_SpecialCategory1Frm"
                  : kind == SpecialSalaryKind::SeveralPosts ? "TemporaryAdjustments_SpecialCategory2Frm"
                                                            : "TemporaryAdjustments_AssistantSalaryFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    common::ui::ResetEntryOverwriteFlags();
    const store::EmployeeRecord& record = context_.Session.CurrentEmployee;
    // Refers to the session's own array. The boxes show the month's stored salaries, which may
    // already be special, and not the standing ones.
    const auto& salary = context_.Session.PayrunAdjustments[static_cast<size_t>(employee)].PostSalary;
    setWindowTitle("Basic or Special salary for " + QString::fromLatin1(store::EmployeeFullName(record)));
    auto* layout = new QVBoxLayout(this);
    if (kind == SpecialSalaryKind::Assistant)
        layout->addWidget(WrappedNote(
            this,
            "A Doctor / Assistant has a standard monthly salary set in his/her main file.  This standard "
            "salary can be set to any temporary value at this screen.  The program does not permit "
            "entries for overtime, cash adjustments or relief pay for doctor / assistants.  Any additions "
            "or deductions are made to this one entry (the Special Salary). "));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    std::vector<QWidget*> order;
    // Lines beyond this count get no widgets, so their BasicLabel entries have nothing to point
    // to. Other methods test BasicLabel[p] for null to learn whether a post has a line here.
    const size_t posts = kind == SpecialSalaryKind::SeveralPosts ? 5 : 1;
    for (size_t p = 0; p < posts; ++p) {
        auto* box = NewSalaryBox(this);
        box->setObjectName(QString("SpecialBox%1").arg(p));
        auto* basic = new QLabel(this);
        // Room for "Special" in bold, which it becomes after the layout is made.
        QFont bold = basic->font();
        bold.setBold(true);
        basic->setMinimumWidth(QFontMetrics(bold).horizontalAdvance("Special") + 4);
        auto* pound = new QLabel(QString::fromUtf8("£"), this);
        SpecialBox[p] = box;
        BasicLabel[p] = basic;
        // Two rows per post: salary on 2p, budget on 2p + 1. Five posts fill rows 0 to 9, and the
        // total follows on row 10.
        const int line = static_cast<int>(2 * p);
        grid->addWidget(pound, line, 2);
        grid->addWidget(box, line, 3);
        if (kind != SpecialSalaryKind::SeveralPosts) {
            grid->addWidget(basic, line, 0);
            box->setText(PaddedAmount(salary[0], box));
            order.push_back(box);
        } else {
            const auto& post = record.Posts[p];
            auto* salaryLabel = new QLabel(this);
            auto* sourceLabel = new QLabel(this);
            salaryLabel->setObjectName(QString("SalaryLabel%1").arg(p));
            sourceLabel->setObjectName(QString("SourceLabel%1").arg(p));
            basic->setObjectName(QString("BasicLabel%1").arg(p));
            pound->setObjectName(QString("Pound%1").arg(p));
            // Both labels end 200 twips short of the line's "£"; Basic or Special stands 30 twips
            // before the salary label.
            const int shortOfPound =
                std::max(0, common::ui::TwipsToPixelsX(200, this) - grid->horizontalSpacing());
            basic->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            salaryLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sourceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            salaryLabel->setContentsMargins(0, 0, shortOfPound, 0);
            sourceLabel->setContentsMargins(0, 0, shortOfPound, 0);
            auto* salaryLine = new QHBoxLayout;
            salaryLine->setSpacing(common::ui::TwipsToPixelsX(30, this));
            salaryLine->addStretch();
            salaryLine->addWidget(basic);
            salaryLine->addWidget(salaryLabel);
            grid->addLayout(salaryLine, line, 1);
            grid->addWidget(sourceLabel, line + 1, 1);
            if (Shown(p)) {
                const int head = post.BudgetHead;
                // A head outside 0 to 10 has no name to look up and leaves the budget empty.
                const std::string budget =
                    head >= 0 && head <= 10 ? context_.Session.Practice.BudgetNames[static_cast<size_t>(head)]
                                            : "";
                salaryLabel->setText("salary  (" + QString::fromLatin1(post.Title.Trimmed()) + ")");
                sourceLabel->setText("Budget - " + QString::fromLatin1(budget).trimmed());
                box->setText(PaddedAmount(salary[p], box));
                order.push_back(box);
            } else {
                // A line that isn't shown keeps its place in the grid, but its box stays empty and
                // disabled and is left out of the order.
                salaryLabel->setText("Payment slot is not used");
                for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(salaryLabel),
                                   static_cast<QWidget*>(pound)})
                    w->setEnabled(false);
            }
        }
        // The entry is accepted whatever it is; the check only refreshes the marks, which may turn
        // Basic into Special or back.
        box->SetCheck([this](QWidget*) {
            MarkAmounts();
            return true;
        });
    }
    if (kind == SpecialSalaryKind::SeveralPosts) {
        SpacePostLines(grid, {SpecialBox[0], SpecialBox[1], SpecialBox[2], SpecialBox[3], SpecialBox[4]},
                       540);
        // Index 5 is the total and exists only with several posts, so MarkAmounts tests it for
        // null before writing.
        SpecialBox[5] = NewSalaryBox(this);
        SpecialBox[5]->setObjectName("SpecialBox5");
        // Reached by Tab like the posts' boxes, but whatever is typed there gives way to the posts' total.
        SpecialBox[5]->SetCheck([this](QWidget*) {
            MarkAmounts();
            return true;
        });
        grid->addWidget(new QLabel("Total", this), 10, 1);
        grid->addWidget(SpecialBox[5], 10, 3);
        layout->addWidget(
            WrappedNote(this, "The basic salaries can be changed to special salaries for this month by "
                              "typing new values.   Only the elements of pay which have been declared "
                              "in this employee's main file will be active."));
    }
    Reinstate = new QPushButton("&Reinstate", this);
    Reinstate->setAutoDefault(false);
    layout->addWidget(Reinstate, 0, Qt::AlignLeft);
    connect(Reinstate, &QPushButton::clicked, this, [this] { RunReinstate(); });
    Calculate = new QPushButton("Ca&lculate", this);
    Calculate->setAutoDefault(false);
    layout->addWidget(Calculate, 0, Qt::AlignLeft);
    connect(Calculate, &QPushButton::clicked, this, [this] { RunCalculate(); });
    // Must come after the boxes, labels and Reinstate have been made, because it reads the first
    // two and switches the button.
    MarkAmounts();
    AddDialogButtons(context_, this, layout, order, OK, Cancel, Help, [this] { RunOK(); });
}

// The calculator gets no callback and no box of this dialog, so nothing here is filled in when it
// closes.
void TemporaryAdjustments_SpecialCategoryFrm::RunCalculate() {
    // This dialog waits for the calculator; however it closes, this dialog takes the keys again.
    auto* calculator = common::ui::NewScreen<TemporaryAdjustments_GrossNetfrm>(this, context_);
    common::ui::OpenScreen(*calculator, this, {.Screen = &context_.Screen});
    calculator->box[0]->setFocus();
}

// Tells whether a post's line is active. The constructor, MarkAmounts and RunReinstate all use
// this one test, so a line is enabled, marked and refilled by the same rule.
bool TemporaryAdjustments_SpecialCategoryFrm::Shown(size_t post) const {
    return SalaryDialogShowsPost(context_.Session.CurrentEmployee, post,
                                 kind_ == SpecialSalaryKind::SeveralPosts);
}

// The standing salary of a post as held in the snapshot, which stays apart from the month's
// amounts in the session.
double TemporaryAdjustments_SpecialCategoryFrm::Standard(size_t post) const {
    return context_.State.Snapshot[static_cast<size_t>(employee_)].StandardPayAmounts[post];
}

// Compares the typed salaries with the standing ones and shows the outcome. It writes only labels,
// the total and the button state, and leaves the session alone.
void TemporaryAdjustments_SpecialCategoryFrm::MarkAmounts() {
    CashAmounts typed{};
    std::array<bool, 5> shown{};
    for (size_t p = 0; p < 5; ++p) {
        // The null test comes first, so Shown is asked only about posts that have a line. In a
        // one-post dialog entries 1 to 4 stay false with an amount of zero.
        shown[p] = BasicLabel[p] && Shown(p);
        if (shown[p]) typed[p] = SpecialBox[p]->Amount();
    }
    const SpecialSalaryMarks marks =
        MarkSpecialSalaries(typed, context_.State.Snapshot[static_cast<size_t>(employee_)], shown);
    for (size_t p = 0; p < 5; ++p) {
        if (!BasicLabel[p]) continue;
        // A line that isn't shown gets an empty label, since neither Basic nor Special applies to
        // an unused slot.
        if (shown[p])
            ShowBasicOrSpecial(BasicLabel[p], marks.Special[p]);
        else
            BasicLabel[p]->clear();
    }
    // Overwrites whatever the total box holds with the sum from MarkSpecialSalaries, so the total
    // can't be used to enter a salary.
    if (SpecialBox[5]) SpecialBox[5]->setText(PaddedAmount(marks.Total, SpecialBox[5]));
    Reinstate->setEnabled(marks.AnySpecial);
}

// The standing salaries are stored at once (a later Cancel keeps them) and shown again.
void TemporaryAdjustments_SpecialCategoryFrm::RunReinstate() {
    // A reference into the session, so the loop below changes the stored record itself. It covers
    // five posts or just the first, whether or not each is shown.
    auto& stored = context_.Session.PayrunAdjustments[static_cast<size_t>(employee_)].PostSalary;
    for (size_t p = 0; p < (kind_ == SpecialSalaryKind::SeveralPosts ? 5u : 1u); ++p)
        stored[p] = static_cast<float>(Standard(p));
    // Only shown lines get text, so unused boxes stay empty although their stored amounts were set
    // as well.
    for (size_t p = 0; p < 5; ++p)
        if (BasicLabel[p] && Shown(p)) SpecialBox[p]->setText(PaddedAmount(Standard(p), SpecialBox[p]));
    // Remembered for RunOK, which passes it to the question test. Nothing in these methods clears
    // it again, so it stays set even if a special salary is typed afterwards.
    reinstated_ = true;
    MarkAmounts();
    // Marking may have disabled the Reinstate button, so the focus moves to the first salary, or
    // to OK if the first post has no active box.
    if (Shown(0))
        SpecialBox[0]->setFocus();
    else
        OK->setFocus();
}

// Stores the typed salaries and then brings the pension into line, through the question or
// directly.
void TemporaryAdjustments_SpecialCategoryFrm::RunOK() {
    store::Session& session = context_.Session;
    const store::EmployeeRecord& record = session.CurrentEmployee;
    const auto e = static_cast<size_t>(employee_);
    // An assistant counts as one post here.
    const bool onePost = kind_ != SpecialSalaryKind::SeveralPosts;
    CashAmounts amounts{};
    // Stops before index 5, so the total is never taken for a salary. Posts without a line in this
    // dialog keep the zero they start with.
    for (size_t p = 0; p < 5; ++p)
        if (BasicLabel[p]) amounts[p] = SpecialBox[p]->Amount();
    // A copy: the salaries go into it first, and the recalculation at the end changes it again
    // before it is stored a second time.
    store::TempAdjustmentRecord pending = session.PayrunAdjustments[e];
    StorePostAmounts(record, amounts, onePost, pending.PostSalary);
    // What OK stores stays stored however the question below ends.
    session.PayrunAdjustments[e] = pending;
    const StandingPaySnapshot& snapshot = context_.State.Snapshot[e];
    // The assistant's test needs only the single salary. The other one gets the whole set and also
    // whether Reinstate was used.
    const bool asks = kind_ == SpecialSalaryKind::Assistant
                          ? AsksAssistantSalaryPensionQuestion(record, snapshot, amounts[0])
                          : AsksSpecialSalaryPensionQuestion(record, snapshot, amounts, onePost, reinstated_);
    if (asks) {
        auto* question = common::ui::NewScreen<TemporaryAdjustments_Pension_AdjustSpecialfrm>(
            this, context_, employee_, pending, this);
        ShowQuestionOver(context_, question, this);
        question->OK->setFocus();
        // Out of sight but not yet closed: the grid stays disabled until the question is answered or
        // cancelled, either of which closes this dialog.
        hide();
        return;
    }
    // The pensionable pay follows every change of salary (also on the several-posts path).
    RecalculatePension({record, snapshot, session.Practice.MonthlySalaryFormula}, pending, context_.Prompter);
    // Without this store the session would keep the new salaries but not the pension figures that
    // RecalculatePension worked out for them.
    session.PayrunAdjustments[e] = pending;
    close();
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_SalaryOfMonthFrm.cpp"
