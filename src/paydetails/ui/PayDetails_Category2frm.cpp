/*
 * Builds and runs the form that holds an employee's five lines of pay, and the smaller budget form
 * opened from a line's button. IncludeLine fills a line from the working copy, BoxLeft and
 * TitleLeft check the boxes as they are left, and Entry() gathers the screen into one value for OK
 * and Cancel. The budget form stores its own details in the working copy as soon as its OK is
 * accepted, then reports back through BudgetDetailsChanged and BudgetFormClosed. The posts form
 * stores its lines only on its own OK, after its checks and after it has compared them with what
 * was there before.
 */
#include "paydetails/ui/PayDetails_Category2frm.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "paydetails/PayArithmetic.h"
#include "paydetails/PayDetailsMessages.h"

namespace paydetails::ui {

namespace {
const char* const OvertimeHint =
    "The overtime rate is usually set to the normal rate/hour.  It is unlikely that a "
    "Health Authority or Health Board will reimburse a higher rate of overtime.";
// The form's own background colour, given to boxes that take no typing (the totals and the lines
// left out) so that they do not look like entry boxes.
QColor FormBack(const common::ScreenGeometry& screen) {
    return QColor(screen.FormBackColour.R, screen.FormBackColour.G, screen.FormBackColour.B);
}
} // namespace

PayDetails_Category2frm::PayDetails_Category2frm(const PayDetailsLink& link, QWidget* parent)
    : PayForm(link, "PayDetails_Category2frm", "Employee with Multiple Posts", 1101, parent) {
    MakeButtons(false);
    MakeSubFormButtons("Attachments.");
    AdditionalBtn->setText("User-defined Extra Payments");
    DeductionBtn->setText("User-defined Extra Deductions");
    HintLabel = MakeHintLabel("PayLabel", "", 800, this);

    const auto headings = GroupHeadings(Session.Practice);
    // A practice without group headings turns the whole feature off: the column heading and the
    // group ticks are greyed, IncludeLine ignores a stored heading number, and Entry() never
    // reports a group.
    hasGroups_ = !headings.empty();
    auto* postsFrame = new QGroupBox(this);
    auto* grid = new QGridLayout(postsFrame);
    const char* headers[] = {"Post Number",
                             "Click\nto Include",
                             "Click\nto use Group Headings",
                             "Post Title or Group Title",
                             "Hours per week",
                             "Rate per hour (\u00a3)",
                             "Monthly salary (\u00a3)",
                             "Overtime rate (\u00a3)",
                             "Budget\nClick to View or Change Details"};
    // One heading over the four amount columns, each column's own heading under it.
    auto* payment = new QLabel("Payment Details", postsFrame);
    payment->setObjectName("PaymentDetailsHeading");
    payment->setAlignment(Qt::AlignCenter);
    grid->addWidget(payment, 0, 4, 1, 4);
    // Grid rows: 0 holds the payment heading over columns 4 to 7, 1 the column headings, 2 to 6
    // the five lines (line k is at row k + 2), and 7 the totals. Another line would need the
    // totals moved down.
    for (int c = 0; c < 9; ++c) {
        auto* label = new QLabel(headers[c], postsFrame);
        if (c == 2) label->setEnabled(hasGroups_);
        grid->addWidget(label, 1, c);
    }
    // These are the captions CaptionBudgetButton can set, gathered so that the button can be
    // measured for the widest. A new caption there belongs in this list too. Entry 0 of
    // BudgetNames is passed over because head 0 means no budget.
    QStringList budgetCaptions = {"Budget Details", "Not allocated to a budget"};
    for (std::size_t b = 1; b < Session.Practice.BudgetNames.size(); ++b)
        budgetCaptions << ToScreen(store::Trim(Session.Practice.BudgetNames[b]));
    // Lines are counted from 0 in the code and from 1 on the screen, so k + 1 is shown in the
    // number column and in messages, while the object names use k.
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        PostNumber[i] = new QLabel(QString::number(k + 1), postsFrame);
        CheckSalary[i] = new QCheckBox(postsFrame);
        CheckSalary[i]->setObjectName(QString("CheckSalary%1").arg(k));
        GroupCheck[i] = new QCheckBox(postsFrame);
        GroupCheck[i]->setObjectName(QString("GroupCheck%1").arg(k));
        Postbox[i] = MakeTextBox(postsFrame, QString("Postbox%1").arg(k), "");
        GroupCombo[i] = new QComboBox(postsFrame);
        GroupCombo[i]->setObjectName(QString("GroupCombo%1").arg(k));
        for (const auto& h : headings)
            GroupCombo[i]->addItem(ToScreen(store::Trim(h)));
        // The list takes the title box's place at the same width, wide enough for the longest heading, so
        // showing it never widens the form. The box shows a title of 20 of the widest letters whole.
        int titleWidth = std::max(common::ui::TwipsToPixelsX(1935, this),
                                  common::ui::BoxWidthFor(Postbox[i], QString(20, 'W')));
        for (const auto& h : headings)
            titleWidth = std::max(
                titleWidth, GroupCombo[i]->fontMetrics().horizontalAdvance(ToScreen(store::Trim(h))) + 40);
        Postbox[i]->setFixedWidth(titleWidth);
        GroupCombo[i]->setFixedWidth(titleWidth);
        // Qt selects the first item when a list gets its first entry, so the choice is cleared
        // here. Otherwise a newly ticked group would seem to have a heading that nobody chose, and
        // OkPressed could not tell that one was missing.
        GroupCombo[i]->setCurrentIndex(-1);
        GroupCombo[i]->hide();
        // The title box and the group list share one holder of fixed width in a single grid cell.
        // GroupTicked shows one of them at a time, so the column keeps its place when they change
        // over.
        auto* title = new QWidget(postsFrame);
        auto* titleLayout = new QHBoxLayout(title);
        titleLayout->setContentsMargins(0, 0, 0, 0);
        titleLayout->addWidget(Postbox[i]);
        titleLayout->addWidget(GroupCombo[i]);
        title->setFixedWidth(titleWidth);
        grid->addWidget(PostNumber[i], k + 2, 0);
        grid->addWidget(CheckSalary[i], k + 2, 1);
        grid->addWidget(GroupCheck[i], k + 2, 2);
        grid->addWidget(title, k + 2, 3);
        for (int c = 0; c < 4; ++c) {
            // Boxes are numbered along the line: line k, column c is 4 * k + c, both from 0, so
            // the salary of the third line (k = 2, c = 2) is box10. The columns are hours, rate,
            // salary and overtime, and Box(), BoxLeft and Entry() rely on that order.
            auto* b = MakeAmountBox(postsFrame, QString("box%1").arg(4 * k + c), 0, c == 2 ? 900 : 705);
            box[static_cast<std::size_t>(4 * k + c)] = b;
            grid->addWidget(b, k + 2, 4 + c);
            SetHint(b, c < 3 ? PayBoxHints[c] : OvertimeHint);
            b->SetCheck([this, k, c](QWidget* towards) { return BoxLeft(k, c, towards); });
        }
        ReimbursementButton[i] =
            common::ui::ScreenButton(QString("ReimbursementButton%1").arg(k), "Budget Details", postsFrame);
        // As wide as the longest caption it can take, so naming a budget never widens the form.
        int captionWidth = 0;
        for (const QString& caption : budgetCaptions)
            captionWidth =
                std::max(captionWidth, ReimbursementButton[i]->fontMetrics().horizontalAdvance(caption));
        ReimbursementButton[i]->setMinimumWidth(captionWidth + 24);
        grid->addWidget(ReimbursementButton[i], k + 2, 8);
        SetHint(Postbox[i], PostTitleHint);
        SetHint(GroupCombo[i], GroupTitleHint);
        SetHint(
            ReimbursementButton[i],
            "Clicking on the \"Budget Details Button\" will produce a separate screen.  The budget details "
            "of "
            "this post can be set on this screen e.g name of the budget and percentage of salary, NIC and "
            "pension set against the budget.");
        // The ticks are connected before the lines are filled at the end of the constructor,
        // because IncludeLine relies on GroupCheck's signal to show the group list when it sets
        // that tick.
        connect(CheckSalary[i], &QCheckBox::toggled, this, [this, k](bool on) { IncludeLine(k, on); });
        connect(GroupCheck[i], &QCheckBox::toggled, this, [this, k](bool on) { GroupTicked(k, on); });
        RememberListChoice(
            GroupCombo[i], [this, k] { Box(k, 0)->setFocus(); }, true);
        EnterChooses(GroupCombo[i]);
        Postbox[i]->SetCheck([this, k](QWidget*) { return TitleLeft(k); });
        connect(ReimbursementButton[i], &QPushButton::clicked, this, [this, k] {
            // The lambda runs at the click, so the title is read as it stands then: the chosen
            // heading when the group tick is set, otherwise the typed text, even if it has not
            // been stored yet.
            const auto j = static_cast<std::size_t>(k);
            const QString title =
                GroupCheck[j]->isChecked() ? GroupCombo[j]->currentText() : Postbox[j]->text();
            auto* budget =
                common::ui::NewScreen<PayDetails_Category2Budgetfrm>(this, *this, k, title.trimmed());
            // BudgetFormClosed takes this grey off again, so a way of closing the budget form that
            // misses that call would leave the other lines grey.
            GreyOtherLines(k, true);
            // The keys come back to the button, however the budget form closes.
            ShowSubFormAt(budget, this, ReimbursementButton[j], ReimbursementButton[j], Screen(),
                          Session.Practice.WindowOpeningSpeed, BudgetFormPlace());
        });
    }
    // Only hours and salary are added up; a sum of rates would mean nothing. The two boxes
    // therefore sit under columns 4 and 6, and they can neither be typed in nor take the keyboard
    // focus.
    grid->addWidget(new QLabel("Totals", postsFrame), 7, 3);
    for (int t = 0; t < 2; ++t) {
        Totalsbox[static_cast<std::size_t>(t)] =
            MakeAmountBox(postsFrame, QString("Totalsbox%1").arg(t), 0, t ? 900 : 705);
        Totalsbox[static_cast<std::size_t>(t)]->setReadOnly(true);
        Totalsbox[static_cast<std::size_t>(t)]->setFocusPolicy(Qt::NoFocus);
        Totalsbox[static_cast<std::size_t>(t)]->clear();
        SetBase(Totalsbox[static_cast<std::size_t>(t)], FormBack(Screen()));
    }
    grid->addWidget(Totalsbox[0], 7, 4);
    grid->addWidget(Totalsbox[1], 7, 6);

    RateCheck = new QCheckBox("Show the &rate per hour on the payslip", this);
    RateCheck->setObjectName("RateCheck");
    SeparateCheck = new QCheckBox("Show each post &separately on the payslip", this);
    SeparateCheck->setObjectName("SeparateCheck");
    auto* options = new QVBoxLayout;
    options->addWidget(RateCheck);
    options->addWidget(SeparateCheck);
    auto* lower = new QHBoxLayout;
    lower->addLayout(options);
    lower->addLayout(SubFormFrames());
    QLayout* buttons = ButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(postsFrame);
    layout->addLayout(lower);
    layout->addWidget(HintLabel);
    layout->addLayout(buttons);
    const QString buttonsHint =
        "This screen allows an employee to have up to 5 separate post, each with different rates of pay, and "
        "different rates of reimbursement.  Click on the left-hand option box to activate a new post.  Click "
        "'OK' "
        "when screen is complete.";
    SetHint(OK, buttonsHint);
    SetHint(Cancel, buttonsHint);

    // Each line filled or emptied by its include tick, as the employee record holds it.
    for (int k = 0; k < 5; ++k) {
        // The lines are filled here and not in the loop that builds them, because IncludeLine ends
        // by recomputing the totals, which reads the boxes of the five lines and writes to both
        // totals boxes. Those must exist first. IncludeLine refills from the working copy, so
        // running it more than once for a line gives the same result.
        const bool inUse = store::InUse(Edit().Posts[static_cast<std::size_t>(k)].InUse);
        CheckSalary[static_cast<std::size_t>(k)]->setChecked(!inUse);
        CheckSalary[static_cast<std::size_t>(k)]->setChecked(inUse);
        IncludeLine(k, inUse);
    }
    SetKeyMoves();
    RateCheck->setChecked(Edit().ShowRatePerHour == 1);
    SeparateCheck->setChecked(Edit().ShowPostsSeparately == 1);
    TickSubFormButtons();
    for (auto* b : box) {
        b->SetCancelButton(Cancel);
    }
    connect(OK, &QPushButton::clicked, this, &PayDetails_Category2frm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PayDetails_Category2frm::CancelPressed);
    common::ui::ResetEntryOverwriteFlags();
}

int PayDetails_Category2frm::NearestIncluded(int line, int step) const {
    for (int k = line + step; k >= 0 && k < 5; k += step)
        if (CheckSalary[static_cast<std::size_t>(k)]->isChecked()) return k;
    return -1;
}

QWidget* PayDetails_Category2frm::TitleEntry(int line) const {
    const auto i = static_cast<std::size_t>(line);
    return GroupCheck[i]->isChecked() ? static_cast<QWidget*>(GroupCombo[i]) : Postbox[i];
}

// Sets where the keys lead from each box, in the order up, down, left, right, Enter. The targets
// are functions and not fixed widgets, so they follow the include and group ticks as they stand
// when a target is asked for, and the moves need setting only once.
void PayDetails_Category2frm::SetKeyMoves() {
    const auto none = [] { return static_cast<QWidget*>(nullptr); };
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const auto titleAbove = [this, k]() -> QWidget* {
            const int above = NearestIncluded(k, -1);
            return above < 0 ? nullptr : TitleEntry(above);
        };
        // Below the last included line the way down leads to OK; above the first one there is no
        // target, so the up move gives null.
        const auto titleBelow = [this, k]() -> QWidget* {
            const int below = NearestIncluded(k, 1);
            return below < 0 ? static_cast<QWidget*>(OK) : TitleEntry(below);
        };
        const auto hours = [this, k] { return static_cast<QWidget*>(Box(k, 0)); };
        for (QWidget* title : {static_cast<QWidget*>(Postbox[i]), static_cast<QWidget*>(GroupCombo[i])})
            SetMoves(title, {titleAbove, titleBelow, {}, hours, hours});
        for (int c = 0; c < 4; ++c) {
            const auto up = [this, k, c]() -> QWidget* {
                const int above = NearestIncluded(k, -1);
                return above < 0 ? nullptr : Box(above, c);
            };
            const auto down = [this, k, c]() -> QWidget* {
                const int below = NearestIncluded(k, 1);
                return below < 0 ? static_cast<QWidget*>(OK) : Box(below, c);
            };
            // Used only for columns 0 to 2. From the overtime column it would name the first box
            // of the next line, and on the last line index 4 * 4 + 4 = 20, which is past the end
            // of the array.
            const auto nextInLine = [this, k, c] { return static_cast<QWidget*>(Box(k, c + 1)); };
            const auto left = [this, k, c]() -> QWidget* { return c == 0 ? TitleEntry(k) : Box(k, c - 1); };
            // Enter in the overtime box goes on to the next line that is included.
            const auto enterFromOvertime = [this, k]() -> QWidget* {
                const int below = NearestIncluded(k, 1);
                if (below < 0) return OK;
                // Enter passes over the group list and goes to the hours when the next line uses a
                // heading, but stops at the title box when the title is typed. The down key
                // differs: it stays in the overtime column.
                return GroupCheck[static_cast<std::size_t>(below)]->isChecked()
                           ? static_cast<QWidget*>(Box(below, 0))
                           : Postbox[static_cast<std::size_t>(below)];
            };
            SetMoves(Box(k, c), {up, down, left, c < 3 ? std::function<QWidget*()>(nextInLine) : none,
                                 c < 3 ? std::function<QWidget*()>(nextInLine) : enterFromOvertime});
        }
    }
}

std::array<bool, 5> PayDetails_Category2frm::Included() const {
    std::array<bool, 5> included{};
    for (std::size_t k = 0; k < 5; ++k)
        included[k] = CheckSalary[k]->isChecked();
    return included;
}

// Takes the name from the working copy, so it must be called after a budget has been stored there.
// Heads 1 to 10 index BudgetNames directly; 0, a negative number or one above 10 reads as not
// allocated, which also keeps the index in range.
void PayDetails_Category2frm::CaptionBudgetButton(int line) {
    const auto i = static_cast<std::size_t>(line);
    if (!CheckSalary[i]->isChecked()) {
        ReimbursementButton[i]->setText("Budget Details");
        return;
    }
    const int head = Edit().Posts[i].BudgetHead;
    ReimbursementButton[i]->setText(
        head <= 0 || head > 10
            ? QString("Not allocated to a budget")
            : ToScreen(store::Trim(Session.Practice.BudgetNames[static_cast<std::size_t>(head)])));
}

// Sets a whole line to match its include tick. Ticking fills it from the working copy and not from
// what was last typed, so unticking and ticking again drops amounts that were not yet stored. The
// totals come last because they read the boxes changed here.
void PayDetails_Category2frm::IncludeLine(int line, bool included) {
    const auto i = static_cast<std::size_t>(line);
    const auto& post = Edit().Posts[i];
    PostNumber[i]->setEnabled(included);
    ReimbursementButton[i]->setEnabled(included);
    Postbox[i]->clear();
    Postbox[i]->setEnabled(included);
    SetBase(Postbox[i], included ? QColor(Qt::white) : FormBack(Screen()));
    // The signal is held back and GroupTicked called directly, because setChecked reports nothing
    // when the tick was already clear, and the title box must be brought back in either case.
    GroupCheck[i]->blockSignals(true);
    GroupCheck[i]->setChecked(false);
    GroupCheck[i]->blockSignals(false);
    GroupTicked(line, false);
    GroupCheck[i]->setEnabled(included && hasGroups_);
    if (included) {
        if (hasGroups_ && post.GroupHeading > 0) {
            // This tick does send its signal, and GroupTicked then swaps the title box for the
            // list.
            GroupCheck[i]->setChecked(true);
            // Headings are stored counting from 1 and the list counts from 0, so heading 3 selects
            // index 2. If the practice now has only two headings, 3 is beyond the list and nothing
            // is selected; OkPressed then asks for a choice.
            GroupCombo[i]->setCurrentIndex(post.GroupHeading <= GroupCombo[i]->count() ? post.GroupHeading - 1
                                                                                       : -1);
        } else {
            Postbox[i]->setText(ToScreen(post.Title.Trimmed()));
        }
        const double values[4] = {post.HoursPerWeek, post.RatePerHour, post.MonthlySalary, post.OvertimeRate};
        for (int c = 0; c < 4; ++c) {
            Box(line, c)->setEnabled(true);
            SetBase(Box(line, c), Qt::white);
            ShowAmount(Box(line, c), values[c]);
        }
        // The rate is kept beside the box as well as shown in it, because Entry() takes the rate
        // from here and not from the box. Code that changes a line's rate must set both.
        WorkingRatePerHour[i] = post.RatePerHour;
    } else {
        for (int c = 0; c < 4; ++c) {
            Box(line, c)->clear();
            Box(line, c)->setEnabled(false);
            SetBase(Box(line, c), FormBack(Screen()));
        }
    }
    CaptionBudgetButton(line);
    RecomputeTotals();
}

// Swaps which of the two title controls is seen and leaves their contents alone, so a typed title
// is still there if the group tick is taken off again.
void PayDetails_Category2frm::GroupTicked(int line, bool ticked) {
    const auto i = static_cast<std::size_t>(line);
    GroupCombo[i]->setVisible(ticked);
    GroupCombo[i]->setEnabled(ticked);
    Postbox[i]->setVisible(!ticked);
}

PostLineBoxes PayDetails_Category2frm::Line(int line) const {
    return {Box(line, 0)->Amount(), Box(line, 1)->Amount(), Box(line, 2)->Amount()};
}

// The five lines go in whether ticked or not, so the sums depend on IncludeLine having cleared the
// boxes of a line that is left out.
void PayDetails_Category2frm::RecomputeTotals() {
    std::array<PostLineBoxes, 5> lines;
    for (int k = 0; k < 5; ++k)
        lines[static_cast<std::size_t>(k)] = Line(k);
    const PostLineTotals totals = TotalOfPostLines(lines);
    ShowAmount(Totalsbox[0], totals.Hours);
    ShowAmount(Totalsbox[1], totals.Salary);
}

// Runs when an amount box is left, and passes the line's figures, its working rate and whether a
// salary still waits for hours to LeavePostLineBox, which decides what follows. The column number
// is cast straight to PostLineBox, so the order of that enum must match the order of the boxes. A
// false result means the value is refused.
bool PayDetails_Category2frm::BoxLeft(int line, int column, const QWidget* towards) {
    const auto i = static_cast<std::size_t>(line);
    const PostLineLeft left =
        LeavePostLineBox(Session.Practice.MonthlySalaryFormula, static_cast<PostLineBox>(column), Line(line),
                         WorkingRatePerHour[i], salaryAwaitsHours_[i], towards == Box(line, 2));
    // The rate and the waiting flag are taken over on each call, even when hours are missing,
    // because the next box left on this line starts from them. The salary and rate boxes are
    // rewritten only when the result carries a value for them.
    WorkingRatePerHour[i] = left.Rate;
    salaryAwaitsHours_[i] = left.SalaryAwaitsHours;
    if (left.Salary) ShowAmount(Box(line, 2), *left.Salary);
    if (left.RateShown) ShowAmount(Box(line, 1), *left.RateShown);
    if (left.HoursMissing)
        Prompter.Tell(messages::ErrorTitle, messages::HoursNeededOnLine(line + 1), platform::Icon::Warning);
    // Comes after the boxes are rewritten, so that a salary just worked out is counted, and runs
    // for a refused value too, since the line may have changed.
    RecomputeTotals();
    // A salary refused goes on to the line's hours; hours refused stay where they are.
    if (left.HoursMissing && column == 2) Box(line, 2)->SendOnRefusal(Box(line, 0));
    return !left.HoursMissing;
}

// The limit of 20 is counted on the trimmed text after ToBytes, so spaces at the ends do not
// count. A title of 20 passes and is put back trimmed; one of 21 brings the warning, is cut to its
// first 20 and is refused once, and the shortened title passes when the box is left again.
bool PayDetails_Category2frm::TitleLeft(int line) {
    auto* title = Postbox[static_cast<std::size_t>(line)];
    const std::string text = store::Trim(ToBytes(title->text()));
    if (text.size() <= 20) {
        title->setText(ToScreen(text));
        return true;
    }
    Prompter.Tell(messages::TooManyLettersTitle, messages::Truncated(messages::PostTitleTooLong),
                  platform::Icon::Warning);
    title->setText(ToScreen(text.substr(0, 20)));
    title->ClearOverwriteFlag();
    return false;
}

// Reads the screen without changing or checking anything. Lines left out are passed on too, marked
// as not included, so a user of the result must look at Included first.
SeveralPostsEntry PayDetails_Category2frm::Entry() const {
    SeveralPostsEntry e;
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        auto& line = e.Lines[i];
        line.Included = CheckSalary[i]->isChecked();
        line.UseGroup = hasGroups_ && GroupCheck[i]->isChecked();
        // Turns the list's index back into the stored numbering: index 2 becomes heading 3, and no
        // choice (-1) becomes 0. It is filled in whether or not the group tick is set, so UseGroup
        // decides whether it counts.
        line.GroupHeading = GroupCombo[i]->currentIndex() + 1;
        line.Title = store::Trim(ToBytes(Postbox[i]->text()));
        line.Hours = Box(k, 0)->Amount();
        line.Rate = WorkingRatePerHour[i];
        line.Salary = Box(k, 2)->Amount();
        line.Overtime = Box(k, 3)->Amount();
    }
    e.ShowRate = RateCheck->isChecked();
    e.ShowSeparately = SeparateCheck->isChecked();
    return e;
}

common::TwipPosition PayDetails_Category2frm::BudgetFormPlace() const {
    // Over the top of the employee screen and right of line 1's rate (its overtime rate on the larger
    // screens), so the figures of the lines stay in sight.
    const bool large = Screen().ZoomLevel >= 3;
    // The left edge comes from a box on the lines and the top from the employee screen, or from
    // this form when there is none. Below zoom level 3, a rate box at 3000 twips and a top of 1200
    // put the budget form at 3800, 900.
    const QWidget* beside = Box(0, large ? 3 : 1);
    const QWidget* employee = EmployeeScreen() ? EmployeeScreen() : static_cast<const QWidget*>(this);
    const double left = common::ui::PixelsToTwipsX(beside->mapToGlobal(QPoint(0, 0)).x(), this);
    const double top = common::ui::FormRectTwips(employee).Top;
    return {static_cast<int>(left) + (large ? 900 : 800), static_cast<int>(top) - (large ? 120 : 300)};
}

void PayDetails_Category2frm::GreyOtherLines(int line, bool grey) {
    const QColor back = grey ? QColor(224, 224, 224) : QColor(Qt::white);
    const QColor text = grey ? FormBack(Screen()) : QColor(Qt::black);
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Lines left out are passed over because IncludeLine gave them the form's background;
        // taking the grey off would otherwise turn them white as if they could be typed in. The
        // line whose budget is open keeps its normal look.
        if (k == line || !CheckSalary[i]->isChecked()) continue;
        // A closed list paints its own face, which its Base colour alone does not reach.
        common::ui::SetListFace(GroupCombo[i], back);
        QList<QWidget*> controls{Postbox[i]};
        for (int c = 0; c < 4; ++c)
            controls.push_back(Box(k, c));
        for (QWidget* w : controls) {
            // A copy of the box's own palette is changed, so its colours other than base and text
            // stay as they were.
            QPalette pal = w->palette();
            pal.setColor(QPalette::Base, back);
            pal.setColor(QPalette::Text, text);
            w->setPalette(pal);
        }
    }
}

// Called for the budget form's OK and Cancel alike. The caption is read again from the working
// copy, so it changes after an OK and stays the same after a Cancel that stored nothing.
void PayDetails_Category2frm::BudgetFormClosed(int line) {
    GreyOtherLines(line, false);
    CaptionBudgetButton(line);
}

// The checks run one after another, and each failure or refusal returns with the form still open
// and nothing stored. Entry and ticks are read once at the start, so the checks and the store work
// on the same values.
void PayDetails_Category2frm::OkPressed() {
    const SeveralPostsEntry entry = Entry();
    const auto included = Included();
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Covers both a tick set without a choice and a stored heading that is no longer in the
        // list, as each leaves the index at -1.
        if (included[i] && GroupCheck[i]->isChecked() && GroupCombo[i]->currentIndex() < 0) {
            Prompter.Tell(messages::ErrorTitle, messages::NoGroupChosen, platform::Icon::Warning);
            return;
        }
    }
    if (std::none_of(included.begin(), included.end(), [](bool b) { return b; })) {
        Prompter.Tell(messages::ErrorTitle, messages::NoLineIncluded(), platform::Icon::Warning);
        return;
    }
    // A line without a budget is allowed, but it is asked about line by line. Yes goes on to the
    // next such line; any other answer goes back to the form.
    for (int k = 0; k < 5; ++k) {
        if (included[static_cast<std::size_t>(k)] &&
            Edit().Posts[static_cast<std::size_t>(k)].BudgetHead == 0 &&
            Prompter.Ask(messages::CheckBudgetTitle, messages::LineWithoutBudget(k + 1),
                         platform::Icon::Information, platform::Buttons::YesNo,
                         platform::Answer::Yes) != platform::Answer::Yes)
            return;
    }
    for (int k = 0; k < 5; ++k) {
        const auto& line = entry.Lines[static_cast<std::size_t>(k)];
        // Applies only to typed titles, since a line using a group has already been checked for a
        // chosen heading.
        if (line.Included && !GroupCheck[static_cast<std::size_t>(k)]->isChecked() && line.Title.empty()) {
            Prompter.Tell(messages::ErrorTitle, messages::LineWithoutTitle(k + 1), platform::Icon::Error);
            return;
        }
    }
    const std::vector<std::string> missing = MissingSeveralPostsData(entry);
    // Yes means going back to fill in the gaps, so the focus moves to the hours of the first
    // included line. Any other answer accepts the missing data and goes on to store it.
    if (!missing.empty() && Prompter.Ask(messages::MissingDataTitle, messages::MissingDataQuestion(missing),
                                         platform::Icon::Warning, platform::Buttons::YesNo,
                                         platform::Answer::Yes) == platform::Answer::Yes) {
        for (int k = 0; k < 5; ++k)
            if (included[static_cast<std::size_t>(k)]) {
                Box(k, 0)->setFocus();
                break;
            }
        return;
    }
    // The comparison must come before StoreSeveralPosts, which overwrites the working copy the
    // entry is compared with. The tick in the line after the store is worked out from the copy as
    // newly filled.
    const bool changed =
        SeveralPostsChanged(entry, Edit(), Current(), ChangeTestFor::Ok, BudgetDetailsChanged);
    StoreSeveralPosts(entry, GroupHeadings(Session.Practice), Edit());
    FinishOk(changed, SeveralPostsTick(included, Edit()), Focus::EmployeeOk);
}

// Up to two questions stand between Cancel and closing: one for budget details already changed
// through a budget form, marked by -1, and then one for the lines themselves. Refusing either
// keeps the form open.
void PayDetails_Category2frm::CancelPressed() {
    const SeveralPostsEntry entry = Entry();
    if (BudgetDetailsChanged == -1 &&
        Prompter.Ask(messages::BudgetChangedTitle, messages::BudgetChangedQuestion(),
                     platform::Icon::Information, platform::Buttons::YesNo,
                     platform::Answer::No) != platform::Answer::Yes)
        return;
    BudgetDetailsChanged = 0;
    if (!ConfirmCancel(SeveralPostsChanged(entry, Edit(), Current(), ChangeTestFor::Cancel))) return;
    // The tick is worked out from Current() here, where OK uses Edit(), because a cancelled form
    // must show the state of the record and not of the abandoned entries.
    FinishCancel(SeveralPostsTick(Included(), Current()), Focus::PayDetailsBtnWithoutTick);
}

// ---- The budget of one post ----

PayDetails_Category2Budgetfrm::PayDetails_Category2Budgetfrm(PayDetails_Category2frm& posts, int line,
                                                             const QString& title, QWidget* parent)
    : PayWindow(posts.Session, posts.Prompter, "PayDetails_Category2Budgetfrm", "Budget Details - " + title,
                12020, parent),
      posts_(posts), line_(line) {
    MakeButtons(false);
    // Loaded from the working copy, so opening the form again shows what its last OK set, even
    // though the employee record does not hold it yet.
    const PostBudgetEntry stored =
        LoadPostBudget(Session.EmployeeEditCopy.Posts[static_cast<std::size_t>(line)]);
    auto* top =
        new QLabel("Set the budget details for this post.  The first combo box allows the budget name to be "
                   "set.  The post reference number is optional.",
                   this);
    top->setWordWrap(true);
    SourceCombo = new QComboBox(this);
    SourceCombo->setObjectName("SourceCombo");
    FillBudgetList(SourceCombo, Session.Practice);
    // The list position is the budget head itself, so the entries must stay in head order from 0.
    // A stored number outside 0 to 10 selects nothing, and OkPressed then insists on a choice.
    SourceCombo->setCurrentIndex(stored.BudgetHead >= 0 && stored.BudgetHead <= 10 ? stored.BudgetHead : -1);
    box[0] = MakeTextBox(this, "box0", stored.Reference);
    box[1] = MakeAmountBox(this, "box1", stored.SalaryPercent);
    box[2] = MakeAmountBox(this, "box2", stored.NICPercent);
    box[3] = MakeAmountBox(this, "box3", stored.PensionPercent);
    // Chains the boxes forward from the reference to the pension percentage and on to OK, then
    // backward to the budget list. The loops stop one short at each end because those neighbours
    // are not in the array.
    for (int i = 0; i < 3; ++i)
        box[static_cast<std::size_t>(i)]->SetNext(box[static_cast<std::size_t>(i + 1)]);
    box[3]->SetNext(OK);
    for (int i = 1; i < 4; ++i)
        box[static_cast<std::size_t>(i)]->SetPrevious(box[static_cast<std::size_t>(i - 1)]);
    box[0]->SetPrevious(SourceCombo);

    auto* middle = new QGroupBox(title, this);
    auto* grid = new QGridLayout(middle);
    grid->addWidget(new QLabel("Budget Name", middle), 0, 0);
    grid->addWidget(SourceCombo, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Post reference number (optional)", middle), 1, 0);
    grid->addWidget(box[0], 1, 1);
    auto* lower =
        new QLabel("The percentage of individual elements that are posted to the budget can be set in the "
                   "lower panel.",
                   middle);
    lower->setWordWrap(true);
    grid->addWidget(lower, 2, 0, 1, 3);
    const char* labels[3] = {"Percentage of &Salary charged to the budget",
                             "Percentage of employer's &NIC charged to the budget",
                             "Percentage of employer's pension contribution charged to the budget"};
    // The labels cover only the percentages, so label i belongs to box i + 1, with box 0 being the
    // reference. They fill rows 3 to 5, under the explanatory text in row 2.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(MakeLabel(labels[i], box[static_cast<std::size_t>(i + 1)], middle), 3 + i, 0);
        grid->addWidget(box[static_cast<std::size_t>(i + 1)], 3 + i, 1);
        grid->addWidget(new QLabel("%", middle), 3 + i, 2);
    }
    QLayout* buttons = ButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(middle);
    layout->addLayout(buttons);

    RememberListChoice(
        SourceCombo, [this] { box[0]->setFocus(); }, false);
    const auto reference = [this] { return static_cast<QWidget*>(box[0]); };
    SetMoves(SourceCombo, {[] { return static_cast<QWidget*>(nullptr); }, reference, {}, {}, reference});
    connect(OK, &QPushButton::clicked, this, &PayDetails_Category2Budgetfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PayDetails_Category2Budgetfrm::CancelPressed);
    common::ui::ResetEntryOverwriteFlags();
}

// The list position is passed on unchanged as the budget head, and is -1 while nothing is chosen.
// OkPressed rules that out before it stores; CancelPressed only compares.
PostBudgetEntry PayDetails_Category2Budgetfrm::Entry() const {
    return {SourceCombo->currentIndex(), store::Trim(ToBytes(box[0]->text())), box[1]->Amount(),
            box[2]->Amount(), box[3]->Amount()};
}

void PayDetails_Category2Budgetfrm::OkPressed() {
    if (SourceCombo->currentIndex() < 0) {
        Prompter.Tell(messages::ErrorTitle, messages::NoReimbursementSource, platform::Icon::Error);
        return;
    }
    const PostBudgetEntry entry = Entry();
    // The flag is set on the posts form, which outlasts this one and asks about it on its own
    // Cancel. It is measured against the employee record, so setting a budget back to its recorded
    // values counts as no change.
    posts_.BudgetDetailsChanged = BudgetDetailsChangedBy(entry, StoredPost());
    // Only the working copy is written; the employee record keeps its old budget, which is what
    // StoredPost() goes on returning.
    StorePostBudget(entry, Session.EmployeeEditCopy.Posts[static_cast<std::size_t>(line_)]);
    Close();
}

void PayDetails_Category2Budgetfrm::CancelPressed() {
    // Weighed against the employee record, as OK is: an earlier OK's budget still waiting in the working
    // copy is asked about too, and stays there whatever the answer.
    posts_.BudgetDetailsChanged = BudgetDetailsChangedBy(Entry(), StoredPost());
    // Only -1 stands for a change and brings the question; without one the form closes at once. An
    // answer other than Yes leaves it open with the entries as typed.
    if (posts_.BudgetDetailsChanged == -1 &&
        Prompter.Ask(messages::ChangedTitle, messages::ChangedQuestion(), platform::Icon::Information,
                     platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
        return;
    posts_.BudgetDetailsChanged = 0;
    Close();
}

const store::EmployeePost& PayDetails_Category2Budgetfrm::StoredPost() const {
    return Session.CurrentEmployee.Posts[static_cast<std::size_t>(line_)];
}

// The shared end of OK and Cancel. The posts form is told first, so its other lines lose their
// grey and the button its old caption before this form goes; on OK the new budget must already be
// stored by then.
void PayDetails_Category2Budgetfrm::Close() {
    posts_.BudgetFormClosed(line_);
    CloseForm();
}

} // namespace paydetails::ui

#include "moc_PayDetails_Category2frm.cpp"
