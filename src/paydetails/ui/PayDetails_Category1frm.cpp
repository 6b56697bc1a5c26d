/*
 * Shows and edits the pay details of an employee with one post, and serves relief employees too,
 * with the regular pay boxes hidden. The constructor loads the stored entry into the boxes, and
 * relief_, set there, decides what is shown, read and checked. As the user moves about, BoxLeft
 * keeps hours, rate and salary in step through WorkingRatePerHour and salaryAwaitsHours_, and
 * PostBoxLeft shortens long texts. Entry() gathers the screen into one OnePostEntry, which OK and
 * Cancel both compare with the record. Of the two, only OK stores it, and it has to compare first.
 */
#include "paydetails/ui/PayDetails_Category1frm.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "paydetails/ChildcareVouchers.h"
#include "paydetails/PayArithmetic.h"
#include "paydetails/PayDetailsMessages.h"

namespace paydetails::ui {

namespace {
// Indexed by box number. The first three are null because boxes 0 to 2 take their hints from
// PayBoxHints; the constructor picks the table by the same limit, so the two must change together.
const char* const BoxHints[7] = {
    nullptr,
    nullptr,
    nullptr,
    "The overtime rate is usually set to the normal rate/hour.  It is unlikely that an Health Authority or "
    "Health "
    "Board will reimburse a higher rate of overtime.",
    "This field shows the percentage of salary which will be set against the budget (originally what was "
    "reimbursed by the Health Authority/Health Board). The default value is 100%",
    "This field shows the percentage of the employer's National Insurance Contributions which will be set "
    "against "
    "the budget (originally what was reimbursed by the Health Authority/Health Board). The default value is "
    "100%",
    "This field shows the percentage of the Employer's contribution to the NHS Pension Scheme which will be "
    "set "
    "against the budget (originallay what was reimbursed by the Health Authority/Health Board). The default "
    "value "
    "is 100%",
};
// Indexed by box number, as are BoxHints, the values loaded in the constructor and the reads in
// Entry(): 0 to 3 are pay, 4 to 6 are budget percentages. The letter after & is the access key, so
// it must not clash with another on the form.
const char* const BoxLabels[7] = {
    "&Hours/week",
    "&Rate/hour",
    "&Monthly Salary",
    "Ov&ertime Rate/Hour",
    "Percentage of &Salary charged to budget",
    "Percentage of employer's &NIC charged to budget",
    "Percentage of employer's pension contribution charged to budget",
};
} // namespace

PayDetails_Category1frm::PayDetails_Category1frm(const PayDetailsLink& link, QWidget* parent)
    : PayForm(link, "PayDetails_Category1frm", "Employee Pay Details", 1200, parent),
      relief_(link.Session.SelectedPayCategory == Relief) {
    MakeButtons(true);
    ClearHintOnButtons = true;
    MakeSubFormButtons("Attachments");
    AdditionalBtn->setText("User-defined\nAdditions");
    DeductionBtn->setText("User-defined\nDeductions");
    VouchersBtn->setText("Childcare\n&Vouchers");
    AttachmentBtn->setText("Attachment\n&Orders");
    HintLabel = MakeHintLabel("paylabel", "", 1000, this);

    // One reading of the record fills the whole form.
    const OnePostEntry stored = LoadOnePost(Edit());
    const auto headings = GroupHeadings(Session.Practice);

    // Post details.
    auto* postFrame = new QGroupBox("Post Details", this);
    // Alt+T stays with the title's caption beside the box or list; the tick has a letter of its own.
    GroupCheck = new QCheckBox("&Group Title", postFrame);
    GroupCheck->setObjectName("GroupCheck");
    GroupCombo = new QComboBox(postFrame);
    GroupCombo->setObjectName("GroupCombo");
    for (const auto& h : headings)
        GroupCombo->addItem(ToScreen(store::Trim(h)));
    // No heading until one is chosen: ticking the tick alone must not store the first heading.
    GroupCombo->setCurrentIndex(-1);
    // With a stored group heading the title box starts empty, because the heading takes its place.
    // If the practice has no headings left, the stored title is shown instead.
    PostBox[0] =
        MakeTextBox(postFrame, "PostBox0", stored.GroupHeading > 0 && !headings.empty() ? "" : stored.Title);
    PostBox[1] = MakeTextBox(postFrame, "PostBox1", stored.Reference);
    titleLabel_ = MakeLabel("Post &Title", PostBox[0], postFrame);
    auto* postLayout = new QGridLayout(postFrame);
    postLayout->addWidget(GroupCheck, 0, 0, 1, 2);
    postLayout->addWidget(titleLabel_, 1, 0);
    postLayout->addWidget(PostBox[0], 1, 1);
    // Shares its grid cell with the title box above; GroupTicked shows one and hides the other.
    postLayout->addWidget(GroupCombo, 1, 1);
    postLayout->addWidget(new QLabel("Post reference number", postFrame), 2, 0);
    postLayout->addWidget(PostBox[1], 2, 1);

    // Payment and budget details.
    const double values[7] = {stored.Hours,         stored.Rate,       stored.Salary,        stored.Overtime,
                              stored.SalaryPercent, stored.NICPercent, stored.PensionPercent};
    auto* payFrame = new QGroupBox("Payment Details", this);
    auto* payLayout = new QGridLayout(payFrame);
    auto* budgetFrame = new QGroupBox("Budget Details", this);
    auto* budgetLayout = new QGridLayout(budgetFrame);
    BudgetCombo = new QComboBox(budgetFrame);
    BudgetCombo->setObjectName("BudgetCombo");
    FillBudgetList(BudgetCombo, Session.Practice);
    // The list a clerk must fill has its access letter (Alt+B) like every box of the form.
    budgetLayout->addWidget(MakeLabel("&Budget name", BudgetCombo, budgetFrame), 0, 0);
    budgetLayout->addWidget(BudgetCombo, 0, 1, 1, 2);
    // Boxes 0 to 3 go to rows 0 to 3 of the payment frame. Boxes 4 to 6 go to the budget frame,
    // where row 0 holds the budget list, so they are moved down one: box 4 lands in row 1 and box
    // 6 in row 3.
    for (int i = 0; i < 7; ++i) {
        QWidget* frame = i < 4 ? payFrame : budgetFrame;
        QGridLayout* grid = i < 4 ? payLayout : budgetLayout;
        box[static_cast<std::size_t>(i)] =
            MakeAmountBox(frame, QString("box%1").arg(i), relief_ && (i < 4 || i == 6) ? 0 : values[i]);
        const int row = i < 4 ? i : i - 3;
        auto* label = MakeLabel(BoxLabels[i], box[static_cast<std::size_t>(i)], frame);
        auto* sign = new QLabel(i < 4 ? (i == 0 ? "" : "\u00a3") : "%", frame);
        grid->addWidget(label, row, 0);
        grid->addWidget(box[static_cast<std::size_t>(i)], row, 1);
        grid->addWidget(sign, row, 2);
        SetHint(box[static_cast<std::size_t>(i)], i < 3 ? PayBoxHints[i] : BoxHints[i]);
        // The box number is captured by value, as i changes with the loop. BoxLeft is also told
        // where the focus is heading, because leaving for the salary box is a case of its own.
        box[static_cast<std::size_t>(i)]->SetCheck(
            [this, i](QWidget* towards) { return BoxLeft(i, towards); });
        // Hidden, not left out: Entry(), BoxLeft and the tab order use all seven boxes whatever
        // the category.
        if (relief_ && i < 4) {
            label->hide();
            sign->hide();
            box[static_cast<std::size_t>(i)]->hide();
        }
        // The pension percentage stays in view but greyed and empty. Entry() gives 0 for it
        // without reading the box.
        if (relief_ && i == 6) {
            box[6]->clear();
            box[6]->setEnabled(false);
            label->setEnabled(false);
            sign->setEnabled(false);
        }
    }
    RateCheck = new QCheckBox("Show rate/hour on payslip", payFrame);
    RateCheck->setObjectName("RateCheck");
    payLayout->addWidget(RateCheck, 4, 0, 1, 3);
    NoPayLabel[0] =
        new QLabel("Relief employees do not have any regular pay details.  They are allocated pay at the "
                   "temporay adjustment screen in any months that they are paid. Budget details are "
                   "required to set payments against a budget when the employees are paid.",
                   payFrame);
    NoPayLabel[1] = new QLabel(
        "The relief category cannot be used for employees who are in the NHS Pension Scheme.", payFrame);
    for (auto* l : NoPayLabel) {
        l->setWordWrap(true);
        l->setVisible(relief_);
        // The row count is read afresh each time. The tick sits in row 4, so the first note goes
        // to row 5 and the second to row 6.
        payLayout->addWidget(l, payLayout->rowCount(), 0, 1, 3);
    }

    auto* specialFrame = new QGroupBox("Special Payments or Deductions", this);
    auto* specialLayout = new QGridLayout(specialFrame);
    specialLayout->addWidget(AdditionalBtn, 0, 0);
    specialLayout->addWidget(DeductionBtn, 0, 1);
    specialLayout->addWidget(VouchersBtn, 1, 0);
    specialLayout->addWidget(AttachmentBtn, 1, 1);
    NoPayLabel2 = new QLabel("Relief employees do not not have any user-defined additions or deduction.  If "
                             "necessary these can be set at the \"Temporary Adjustment Screen\"",
                             specialFrame);
    NoPayLabel2->setWordWrap(true);
    NoPayLabel2->setVisible(relief_);
    specialLayout->addWidget(NoPayLabel2, 2, 0, 1, 2);

    auto* hintFrame = new QGroupBox(this);
    auto* hintLayout = new QVBoxLayout(hintFrame);
    hintLayout->addWidget(new QLabel("Manual page 19", hintFrame));
    hintLayout->addWidget(HintLabel);

    QLayout* buttons = ButtonRow();
    auto* grid = new QGridLayout(this);
    grid->addWidget(postFrame, 0, 0);
    grid->addWidget(payFrame, 1, 0);
    grid->addWidget(budgetFrame, 0, 1, 2, 1);
    grid->addWidget(specialFrame, 2, 0);
    grid->addWidget(hintFrame, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setFixedWidth(common::ui::TwipsToPixelsX(12500, this));

    // Loaded state.
    if (relief_) {
        AdditionalBtn->hide();
        DeductionBtn->hide();
        RateCheck->hide();
    }
    GroupCheck->setEnabled(!headings.empty());
    // The list starts hidden and the title box shown, which is the state for an employee with no
    // group heading; the test below swaps them when there is one.
    GroupCombo->hide();
    if (!headings.empty() && stored.GroupHeading >= 1) {
        GroupCheck->setChecked(true);
        // Called by hand because the toggled signal is not connected until further down, so
        // setting the tick does not swap the boxes by itself.
        GroupTicked(true);
        // Headings are stored from 1 and list positions run from 0. A stored heading 5 with four
        // headings left selects nothing, but the tick stays on, so OK asks for a new choice.
        if (stored.GroupHeading <= static_cast<int>(headings.size()))
            GroupCombo->setCurrentIndex(stored.GroupHeading - 1);
        else
            GroupCombo->setCurrentIndex(-1);
    }
    // Entry() takes the rate from here and not from box 1, so it must start as the stored rate, or
    // an untouched form could differ from the record.
    WorkingRatePerHour = stored.Rate;
    RateCheck->setChecked(!relief_ && stored.ShowRate);
    // Unlike the group heading, the budget is stored as the list position itself, 0 to 10.
    // Anything else selects nothing, which leaves the choice to the user.
    BudgetCombo->setCurrentIndex(stored.BudgetHead >= 0 && stored.BudgetHead <= 10 ? stored.BudgetHead : -1);
    TickSubFormButtons();
    // Comes after TickSubFormButtons so that 0 is the last tick given to the two buttons a relief
    // employee does not have.
    if (relief_) {
        common::ui::SetButtonTick(AdditionalBtn, 0);
        common::ui::SetButtonTick(DeductionBtn, 0);
    }

    // Tab follows the screen: the post, the payment, then the budget's list and its percentages.
    QWidget* chain[] = {GroupCheck, GroupCombo, PostBox[0],  PostBox[1], box[0], box[1], box[2],
                        box[3],     RateCheck,  BudgetCombo, box[4],     box[5], box[6]};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    // Enter and the arrows.
    SetKeyMoves();
    SetHint(PostBox[0], PostTitleHint);
    SetHint(PostBox[1],
            "Some Health Authorities issue a Post reference number which should appear on "
            "reimbursement claim forms.  It should be entered here.  The field can be left blank.");
    SetHint(GroupCombo, GroupTitleHint);

    connect(GroupCheck, &QCheckBox::toggled, this, &PayDetails_Category1frm::GroupTicked);
    // After a heading is chosen the focus goes to the reference number, the next box of the post.
    RememberListChoice(
        GroupCombo, [this] { PostBox[1]->setFocus(); }, false);
    EnterChooses(GroupCombo);
    // A budget chosen leads on to the salary percentage, the first box under the list.
    connect(BudgetCombo, &QComboBox::activated, this,
            [this] { common::ui::MoveOnFromChoice(BudgetCombo, box[4]); });
    EnterChooses(BudgetCombo);
    for (int i = 0; i < 2; ++i)
        PostBox[static_cast<std::size_t>(i)]->SetCheck([this, i](QWidget*) { return PostBoxLeft(i); });
    connect(OK, &QPushButton::clicked, this, &PayDetails_Category1frm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PayDetails_Category1frm::CancelPressed);
    for (auto* b : box)
        b->SetCancelButton(Cancel);
    common::ui::ResetEntryOverwriteFlags();
}

// Sets where the keys lead from each box, with null for no move. Targets are functions, so one
// that depends on the group tick can be worked out when it is needed; relief_ does not change
// while the form is open and is tested once here.
void PayDetails_Category1frm::SetKeyMoves() {
    using Rule = std::function<QWidget*()>;
    const Rule none = []() -> QWidget* { return nullptr; };
    const auto to = [](QWidget* w) -> Rule { return [w] { return w; }; };
    // The group list and the title box share one place on the screen, so a move to it must pick
    // the one that is showing.
    const auto groupOrTitle = [this]() -> QWidget* {
        return GroupCheck->isChecked() ? static_cast<QWidget*>(GroupCombo) : PostBox[0];
    };
    // Relief employees have boxes 0 to 3 hidden, so the way on from the post leads straight to the
    // salary percentage.
    QWidget* firstPay = relief_ ? static_cast<QWidget*>(box[4]) : box[0];
    auto b = [this](int i) { return static_cast<QWidget*>(box[static_cast<std::size_t>(i)]); };
    SetMoves(PostBox[0], {none, to(firstPay), none, to(PostBox[1]), to(PostBox[1])});
    SetMoves(PostBox[1], {none, to(b(4)), groupOrTitle, none, to(firstPay)});
    SetMoves(GroupCombo, {none, to(firstPay), none, to(PostBox[1]), to(PostBox[1])});
    SetMoves(b(0), {groupOrTitle, to(b(1)), none, to(b(2)), to(b(1))});
    SetMoves(b(1), {to(b(0)), to(b(3)), none, to(b(2)), to(b(2))});
    SetMoves(b(2), {groupOrTitle, to(b(3)), to(b(0)), to(b(4)), to(b(3))});
    SetMoves(b(3), {to(b(2)), to(b(4)), none, to(b(5)), to(b(4))});
    SetMoves(b(4), {to(PostBox[1]), to(b(5)), relief_ ? none : to(b(0)), none, to(b(5))});
    // For a relief employee box 6 is disabled, so box 5 goes on to OK, and the way back to the
    // hidden box 3 is closed.
    SetMoves(b(5), {to(b(4)), to(relief_ ? static_cast<QWidget*>(OK) : b(6)), relief_ ? none : to(b(3)), none,
                    to(relief_ ? static_cast<QWidget*>(OK) : b(6))});
    SetMoves(b(6), {to(b(5)), none, to(b(3)), none, to(OK)});
}

// Swaps the title box and the group list, which lie in the same cell. Neither is emptied, so a
// typed title or a chosen heading comes back if the tick is changed again.
void PayDetails_Category1frm::GroupTicked(bool ticked) {
    GroupCombo->setVisible(ticked);
    GroupCombo->setEnabled(ticked);
    PostBox[0]->setVisible(!ticked);
    titleLabel_->setText(ticked ? "Group &Title" : "Post &Title");
    // The buddy is the widget Alt+T goes to, so it must follow the swap; otherwise the key would
    // point to the hidden one.
    titleLabel_->setBuddy(ticked ? static_cast<QWidget*>(GroupCombo) : PostBox[0]);
    if (ticked) {
        GroupCombo->raise();
    } else {
        PostBox[0]->setEnabled(true);
        // Unticking puts the focus in the title box, ready for typing. Ticking leaves the focus
        // where it is.
        PostBox[0]->setFocus();
    }
}

// Check run when a pay or budget box is left; false refuses the move. For hours, rate and salary
// it works out the figures that follow from the one changed, carrying the rate and the salary's
// wait for hours from one call to the next.
bool PayDetails_Category1frm::BoxLeft(int index, const QWidget* towards) {
    if (index > 2) {
        // The overtime rate and the budget boxes change neither salary nor rate.
        WorkingRatePerHour = RateAfterRateBox(WorkingRatePerHour, box[1]->Amount());
        return true;
    }
    // The one post's hours, rate and salary follow the rule of a line of the several-posts form.
    const PostLineLeft left =
        LeavePostLineBox(Session.Practice.MonthlySalaryFormula, static_cast<PostLineBox>(index),
                         {box[0]->Amount(), box[1]->Amount(), box[2]->Amount()}, WorkingRatePerHour,
                         salaryAwaitsHours_, towards == box[2]);
    WorkingRatePerHour = left.Rate;
    salaryAwaitsHours_ = left.SalaryAwaitsHours;
    // A figure is written to the screen only when the rule gives one; otherwise the box keeps what
    // was typed. This and the two values above are kept even if the move is then refused for want
    // of hours.
    if (left.Salary) ShowAmount(box[2], *left.Salary);
    if (left.RateShown) ShowAmount(box[1], *left.RateShown);
    if (!left.HoursMissing) return true;
    Prompter.Tell(messages::ErrorTitle, messages::HoursNeeded(), platform::Icon::Warning);
    // A salary refused goes on to the hours, staying as typed; hours refused stay where they are.
    if (index == 2) box[2]->SendOnRefusal(box[0]);
    return false;
}

// Trims a post text when its box is left and limits it to 20 characters for the title or 10 for
// the reference. The length is taken after trimming, so spaces at the ends do not count.
bool PayDetails_Category1frm::PostBoxLeft(int index) {
    const std::size_t limit = index == 0 ? 20 : 10;
    const std::string text = store::Trim(ToBytes(PostBox[static_cast<std::size_t>(index)]->text()));
    if (text.size() <= limit) {
        PostBox[static_cast<std::size_t>(index)]->setText(ToScreen(text));
        return true;
    }
    Prompter.Tell(messages::TooManyLettersTitle,
                  messages::Truncated(index == 0 ? messages::PostTitleTooLong : messages::ReferenceTooLong),
                  platform::Icon::Warning);
    // A title of 23 letters is cut to its first 20 and stays on view, with the move refused so
    // that the user sees the result. Leaving again passes, since the text now fits.
    PostBox[static_cast<std::size_t>(index)]->setText(ToScreen(text.substr(0, limit)));
    PostBox[static_cast<std::size_t>(index)]->ClearOverwriteFlag();
    return false;
}

OnePostEntry PayDetails_Category1frm::Entry() const {
    OnePostEntry e;
    e.Hours = box[0]->Amount();
    // The working rate is used instead of box 1, so that the rate stored is the one the salary
    // calculation went by.
    e.Rate = WorkingRatePerHour;
    e.Salary = box[2]->Amount();
    e.Overtime = box[3]->Amount();
    e.ShowRate = RateCheck->isChecked();
    e.BudgetHead = BudgetCombo->currentIndex();
    e.SalaryPercent = box[4]->Amount();
    e.NICPercent = box[5]->Amount();
    e.PensionPercent = relief_ ? 0 : box[6]->Amount();
    // List position 0 gives heading 1, and 0 means no group. A tick with nothing chosen also gives
    // 0 (-1 + 1), which is why OkPressed tests for that case before it calls Entry().
    e.GroupHeading = GroupCheck->isChecked() && GroupCombo->count() > 0 ? GroupCombo->currentIndex() + 1 : 0;
    // Read even when the group tick hides the box; GroupHeading tells which of the two applies.
    e.Title = store::Trim(ToBytes(PostBox[0]->text()));
    e.Reference = store::Trim(ToBytes(PostBox[1]->text()));
    return e;
}

void PayDetails_Category1frm::OkPressed() {
    const int type = relief_ ? Relief : OnePost;
    if (GroupCheck->isChecked() && GroupCombo->currentIndex() < 0) {
        Prompter.Tell(messages::ErrorTitle, messages::NoGroupChosen, platform::Icon::Warning);
        return;
    }
    // The budget is required for both categories, so this comes before the tests that depend on
    // relief_.
    if (!BudgetChosen(BudgetCombo)) return;
    // Warns when a relief employee has childcare vouchers on the record. OK is the default and
    // goes on; any other answer returns to the form with nothing stored.
    if (relief_ && TakesVouchers(Edit().ChildcareVoucherAmount) &&
        Prompter.Ask(messages::ReliefVouchersTitle, messages::ReliefVouchersWarning(),
                     platform::Icon::Information, platform::Buttons::OkCancel,
                     platform::Answer::Ok) != platform::Answer::Ok)
        return;
    if (!relief_) {
        const std::vector<std::string> missing = MissingOnePostData(Entry());
        if (!missing.empty() &&
            Prompter.Ask(messages::MissingDataTitle, messages::MissingDataQuestion(missing),
                         platform::Icon::Warning, platform::Buttons::YesNo,
                         platform::Answer::No) == platform::Answer::Yes) {
            box[0]->setFocus();
            return;
        }
    }
    const OnePostEntry entry = Entry();
    // Must come before StoreOnePost: that call writes the entry into the record compared here, and
    // afterwards the change could no longer be seen.
    const bool changed = OnePostChanged(type, entry, Edit(), Current(), ChangeTestFor::Ok);
    StoreOnePost(type, entry, GroupHeadings(Session.Practice), Edit());
    // The tick is worked out from the record after storing, so that it matches the new details.
    FinishOk(changed, OnePostTick(Edit()), Focus::EmployeeOk);
}

void PayDetails_Category1frm::CancelPressed() {
    const int type = relief_ ? Relief : OnePost;
    // Compares the screen with the record and stores nothing. If the user decides to stay, the
    // form is left open with the entries as typed.
    if (!ConfirmCancel(OnePostChanged(type, Entry(), Edit(), Current(), ChangeTestFor::Cancel))) return;
    FinishCancel(OnePostTick(Edit()), Focus::EmployeeOk, true);
}

} // namespace paydetails::ui

#include "moc_PayDetails_Category1frm.cpp"
