/*
 * Edits one employee's overtime for the month, as a single group of hours and rates or as five
 * groups, one per post. The constructor fills the boxes from the session's adjustment record and
 * disables those of unused posts, which later decides where the keys may move. OK reads the boxes
 * back, refuses hours without a rate and stores the rest. It then opens a pension question, or
 * brings the pension up to date and closes. Layout, key handling and reading back all rely on one
 * flat array with four boxes to a post.
 */
#include "payrun/ui/TemporaryAdjustments_OvertimeFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/NumberText.h"
#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/PensionRecalculation.h"
#include "payrun/ui/TemporaryAdjustments_Pension_OTAdjustfrm.h"
#include "store/DataSet.h"

namespace payrun::ui {

namespace {

// In the order of a post's four boxes and of values[] in the constructor. The rate captions do not
// say which overtime they belong to: the row does, approved above non-approved.
const char* const Captions[4] = {"&Extra Hours (approved)", "Extra &Hours (not approved)", "&Rate per Hour",
                                 "R&ate per Hour"};

} // namespace

// With onePost set, the entries of OT, OTFrame and Pound beyond the first post stay null, so code
// that walks these arrays must stop at the number of posts.
TemporaryAdjustments_OvertimeFrm::TemporaryAdjustments_OvertimeFrm(PayrunScreenContext context, int employee,
                                                                   bool onePost, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee),
      onePost_(onePost) {
    context_.Prompter.SetOwner(this);
    setObjectName(onePost ? "TemporaryAdjustments_OvertimeCategory1Frm"
                          : "TemporaryAdjustments_OvertimeCategory2Frm");
    setAttribute(Qt::WA_DeleteOnClose);
    common::ui::ResetEntryOverwriteFlags();
    const store::EmployeeRecord& record = context_.Session.CurrentEmployee;
    setWindowTitle("Details of Overtime Payments to " + QString::fromLatin1(store::EmployeeFullName(record)));
    const OvertimeLines shown =
        OvertimeShown(record, context_.Session.PayrunAdjustments[static_cast<size_t>(employee)]);

    auto* layout = new QVBoxLayout(this);
    const int posts = onePost ? 1 : 5;
    for (int p = 0; p < posts; ++p) {
        const auto& post = record.Posts[static_cast<size_t>(p)];
        // A single post counts as in use whatever its record says; with five posts the record
        // decides.
        const bool inUse = onePost || store::InUse(post.InUse);
        auto* frame = new QGroupBox(this);
        OTFrame[static_cast<size_t>(p)] = frame;
        if (onePost) {
            frame->setTitle("Overtime added to salary");
        } else if (inUse) {
            // Heads 1 to 10 index BudgetNames directly, so head 3 reads element 3. Any other head
            // gives an empty name and never reaches the table.
            const int head = post.BudgetHead;
            const std::string budget = head >= 1 && head <= 10
                                           ? context_.Session.Practice.BudgetNames[static_cast<size_t>(head)]
                                           : std::string();
            frame->setTitle("Overtime - " + QString::fromLatin1(post.Title.Trimmed()) + " - " +
                            QString::fromLatin1(budget).trimmed());
            frame->setStyleSheet("QGroupBox { color: blue; }");
        } else {
            frame->setTitle("Payment slot is not used");
            frame->setStyleSheet("QGroupBox { color: rgb(128, 128, 128); }");
        }
        auto* grid = new QGridLayout(frame);
        const OvertimeLine& l = shown[static_cast<size_t>(p)];
        const double values[4] = {l.ApprovedHours, l.UnapprovedHours, l.ApprovedRate, l.UnapprovedRate};
        for (int k = 0; k < 4; ++k) {
            auto* box = new common::ui::EntryBox(frame, common::ui::EntryBox::Kind::Amount);
            box->setObjectName(QString("OT%1").arg(4 * p + k));
            box->SetPadWidth(900);
            auto* label = common::ui::Caption(Captions[k], box, frame);
            // k runs down the columns: 0 and 1 are hours, 2 and 3 are rates. For k = 3 this gives
            // row 1, column 1, so the label goes to grid column 3, the pound sign to 4 and the box
            // to 5.
            const int row = k % 2, column = k / 2;
            grid->addWidget(label, row, column * 3);
            QLabel* pound = nullptr;
            if (column == 1) {
                pound = new QLabel(QString::fromUtf8("£"), frame);
                pound->setObjectName(QString("Pound%1").arg(2 * p + row));
                Pound[static_cast<size_t>(2 * p + row)] = pound;
                grid->addWidget(pound, row, 4);
            }
            grid->addWidget(box, row, column == 0 ? 1 : 5);
            if (inUse) {
                box->setText(common::ui::PadTextToBoxWidth(
                    QString::fromStdString(common::FormatAmountText(values[k])), 900, box));
            } else {
                // An unused slot gets no text, and PostInUse() later reads the disabled state as
                // not in use.
                box->setEnabled(false);
                label->setEnabled(false);
                if (pound) pound->setEnabled(false);
            }
            OT[static_cast<size_t>(4 * p + k)] = box;
        }
        layout->addWidget(frame);
    }
    if (!onePost) {
        auto* note =
            new QLabel("Overtime can be added to any of the elements of pay that have been declared in the "
                       "employee's main file.  Only these elements of payment will be active. ",
                       this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    // Enter runs through a post's four boxes, then on to the next post in use, then OK.
    std::vector<QWidget*> order;
    for (int i = 0; i < 4 * posts; ++i)
        if (OT[static_cast<size_t>(i)]->isEnabled()) order.push_back(OT[static_cast<size_t>(i)]);
    AddDialogButtons(context_, this, layout, order, OK, Cancel, Help, [this] { RunOK(); });
    // Qt calls the filter installed last first, so this key table sees a key before any filter put
    // on the boxes earlier.
    for (int i = 0; i < 4 * posts; ++i)
        OT[static_cast<size_t>(i)]->installEventFilter(this);
}

// One box answers for the post, as its four are enabled or disabled together. The range test must
// come first: with one post the entries of OT from 4 on are null.
bool TemporaryAdjustments_OvertimeFrm::PostInUse(int post) const {
    const int posts = onePost_ ? 1 : 5;
    return post >= 0 && post < posts && OT[static_cast<size_t>(4 * post)]->isEnabled();
}

// Splits the index into post and position: i = 6 is post 1, k = 2, the top right box. Left and
// Right stay inside the post, while Up, Down and Enter can cross to another.
QWidget* TemporaryAdjustments_OvertimeFrm::KeyTarget(int i, int key) const {
    const int post = i / 4, k = i % 4;
    const bool bottom = k == 1 || k == 3, left = k < 2;
    auto box = [this](int j) -> QWidget* { return OT[static_cast<size_t>(j)]; };
    // Steps over unused posts: with posts 0 and 3 in use, going down from 0 gives 3. The result is
    // -1 when none is left on that side.
    auto nearest = [this](int from, int step) {
        for (int p = from + step; p >= 0 && p < 5; p += step)
            if (PostInUse(p)) return p;
        return -1;
    };
    switch (key) {
    case Qt::Key_Right:
        return left ? box(i + 2) : nullptr;
    case Qt::Key_Left:
        return left ? nullptr : box(i - 2);
    case Qt::Key_Up:
        if (bottom) return box(i - 1);
        // Goes to the bottom box of the same column in the post above, so box 6 leads to box 3
        // when post 0 is in use.
        if (const int p = nearest(post, -1); p >= 0) return box(4 * p + k + 1);
        return nullptr;
    case Qt::Key_Down:
        if (!bottom) return box(i + 1);
        if (const int p = nearest(post, 1); p >= 0) return box(4 * p + k - 1);
        return OK;
    default: // Enter
        // With one post, Enter goes to OK from either bottom box; with five it runs through all
        // four boxes before leaving the post.
        if (onePost_) return bottom ? static_cast<QWidget*>(OK) : box(i + 1);
        if (k < 3) return box(i + 1);
        if (const int p = nearest(post, 1); p >= 0) return box(4 * p);
        return OK;
    }
}

bool TemporaryAdjustments_OvertimeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    const bool enter = common::ui::IsEnterKey(*key);
    // Arrows with Shift, Ctrl or Alt stay with the box. The keypad flag is masked out because Qt
    // may set it on arrow keys.
    const bool arrow = (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right) &&
                       !(key->modifiers() & ~Qt::KeypadModifier);
    const auto at = std::find(OT.begin(), OT.end(), watched);
    if ((!enter && !arrow) || at == OT.end()) return QWidget::eventFilter(watched, event);
    QWidget* target = KeyTarget(static_cast<int>(at - OT.begin()), enter ? Qt::Key_Return : k);
    if (!target) return k == Qt::Key_Up || k == Qt::Key_Down; // Left and Right move the caret instead
    target->setFocus(k == Qt::Key_Up || k == Qt::Key_Left ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

// With one post only the first line is read, as the other box pointers are null. The order in the
// braces must match a post's boxes.
OvertimeLines TemporaryAdjustments_OvertimeFrm::Lines() const {
    OvertimeLines lines;
    for (size_t p = 0; p < (onePost_ ? 1u : 5u); ++p)
        lines[p] = {OT[4 * p]->Amount(), OT[4 * p + 1]->Amount(), OT[4 * p + 2]->Amount(),
                    OT[4 * p + 3]->Amount()};
    return lines;
}

void TemporaryAdjustments_OvertimeFrm::RunOK() {
    store::Session& session = context_.Session;
    const store::EmployeeRecord& record = session.CurrentEmployee;
    const OvertimeLines lines = Lines();
    // The result counts posts from 1, with 0 for none, so post 3 puts the focus on box 8. Nothing
    // has been stored at this point.
    if (const int post = FirstPostWithoutOvertimeRate(record, lines, onePost_)) {
        context_.Prompter.Tell(
            "Overtime rate is zero.",
            common::Paragraphs({"You have entered overtime hours but the corresponding overtime "
                                "rate is zero.",
                                "Return and correct the overtime rate."}),
            platform::Icon::Warning);
        OT[static_cast<size_t>(4 * (post - 1))]->setFocus();
        return;
    }
    const auto e = static_cast<size_t>(employee_);
    // Starting from a copy keeps the month's other adjustments, which the assignment below would
    // otherwise wipe.
    store::TempAdjustmentRecord pending = session.PayrunAdjustments[e];
    StoreOvertime(record, lines, onePost_, pending);
    // What OK stores stays stored however the question below ends.
    session.PayrunAdjustments[e] = pending;
    if (AsksOvertimePensionQuestion(record, lines, onePost_)) {
        // The question receives the record with the new overtime in it. This path ends without the
        // recalculation below and without closing the screen here.
        auto* question = common::ui::NewScreen<TemporaryAdjustments_Pension_OTAdjustfrm>(
            this, context_, employee_, pending, this);
        ShowQuestionOver(context_, question, this);
        question->OK->setFocus();
        return;
    }
    // Overtime counted as pensionable earlier may have been cleared: the month's pensionable pay follows it.
    if (record.PensionScheme == 1)
        RecalculatePension({record, context_.State.Snapshot[e], session.Practice.MonthlySalaryFormula},
                           pending, context_.Prompter);
    // The recalculation works on pending, so its result has to be stored a second time.
    session.PayrunAdjustments[e] = pending;
    close();
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_OvertimeFrm.cpp"
