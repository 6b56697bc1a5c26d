/*
 * Shows how one employee's payments of one month were allocated to budgets, in up to five rows,
 * and saves changed budgets and reimbursement percentages. Once both lists have a choice,
 * SetLowerFrame loads the month into shown_ and fills the rows; OK lays the controls' values over
 * a copy of shown_, has the copy checked and saves it. The controls alone hold the user's edits
 * until then. BudgetFrame is enabled while an accepted month is displayed, and other methods test
 * it for that. ZerotheScreen sets the starting state, both for the constructor and for another
 * round after a save.
 */
#include "correction/ui/CorrectErrors_ReSetBudgetsFrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "platform/qt/QtText.h"

namespace correction::ui {

using platform::Answer;
using platform::Buttons;

namespace {

// Payments and percentages share this text form.
QString Amount(double value) {
    return QString::fromStdString(common::FormatAmountText(value));
}

// Grey marks a row without a payment. In a row that is in use, light grey marks the cells that can
// only be read and white the ones that can be changed.
const QColor Grey(192, 192, 192);
const QColor LightGrey(224, 224, 224);
const QColor White(255, 255, 255);

} // namespace

CorrectErrors_ReSetBudgetsFrm::CorrectErrors_ReSetBudgetsFrm(CorrectionScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("CorrectErrors_ReSetBudgetsFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Change budget settings");

    auto* layout = new QVBoxLayout(this);
    auto* chooseFrame = new QGroupBox("Select Employee and Month", this);
    auto* chooseLayout = new QGridLayout(chooseFrame);
    EmployeeCombo = new QComboBox(chooseFrame);
    EmployeeCombo->setObjectName("EmployeeCombo");
    auto* labelEmployee = common::ui::Caption("Select the &Employee", EmployeeCombo, chooseFrame);
    MonthCombo = new QComboBox(chooseFrame);
    MonthCombo->setObjectName("MonthCombo");
    auto* labelMonth = common::ui::Caption("Select the &Month", MonthCombo, chooseFrame);
    chooseLayout->addWidget(labelMonth, 0, 0);
    chooseLayout->addWidget(MonthCombo, 1, 0);
    chooseLayout->addWidget(labelEmployee, 0, 1);
    chooseLayout->addWidget(EmployeeCombo, 1, 1);
    chooseLayout->addWidget(WrappedNote(chooseFrame,
                                        "You must select the employee and the month you want to adjust the "
                                        "budget settings (each employee and month must be done separately)."),
                            2, 0, 1, 2);
    chooseLayout->addWidget(
        WrappedNote(chooseFrame,
                    "Payments made and the corresponding budget settings are shown in the first 2 columns "
                    "of the lower panel.  The payment cannot be changed but it can be allocated to another "
                    "budget and reimbursement percentages can be changed."),
        3, 0, 1, 2);
    chooseLayout->addWidget(
        WrappedNote(chooseFrame,
                    "Change the budget allocation of payment using the drop-down menu of available budgets "
                    "and/or change the reimbursement percentages to apply to the salary or NI or pension "
                    "contributions.."),
        4, 0, 1, 2);
    layout->addWidget(chooseFrame);

    BudgetFrame = new QGroupBox("Budget Settings", this);
    BudgetFrame->setObjectName("BudgetFrame");
    auto* grid = new QGridLayout(BudgetFrame);
    const char* headings[7] = {"Payment",
                               "Original Budget Setting",
                               "New Budget Setting",
                               "Reimbursement Percentages",
                               "Salary",
                               "NI",
                               "Er's Pension"};
    for (int i = 0; i < 7; ++i)
        BudgetLabel[i] = new QLabel(headings[i], BudgetFrame);
    // The first three headings span both heading rows. "Reimbursement Percentages" lies across
    // columns 4 to 6 in the upper row, with Salary, NI and Er's Pension beneath it, each over its
    // own column of boxes.
    grid->addWidget(BudgetLabel[0], 0, 1, 2, 1);
    grid->addWidget(BudgetLabel[1], 0, 2, 2, 1);
    grid->addWidget(BudgetLabel[2], 0, 3, 2, 1);
    grid->addWidget(BudgetLabel[3], 0, 4, 1, 3, Qt::AlignCenter);
    for (int i = 4; i < 7; ++i)
        grid->addWidget(BudgetLabel[i], 1, i, Qt::AlignCenter);
    // A name's position in this list is the number held in a row's Head: SetRow selects by it and
    // RunOK reads it back. The combo boxes must therefore keep exactly this order, without sorting
    // or extra entries.
    const auto choices = BudgetChoices(context_.Session.Practice);
    // Rows count from 0 in the arrays and from 1 on the screen. In the grid they start at row 2,
    // below the two heading rows, so array row 0 is labelled 1 and lies in grid row 2.
    for (int r = 0; r < 5; ++r) {
        BudgetNumberLabel[r] = new QLabel(QString::number(r + 1), BudgetFrame);
        PaymentLabel[r] = new QLabel(BudgetFrame);
        PaymentLabel[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PaymentLabel[r]->setMinimumWidth(common::ui::TwipsToPixelsX(1100, this));
        OriginalBudget[r] = new QLabel(BudgetFrame);
        // The stored budget's name shows whole, the longest of them too.
        int originalWidth = common::ui::TwipsToPixelsX(2200, this);
        for (const auto& name : choices)
            originalWidth =
                std::max(originalWidth,
                         OriginalBudget[r]->fontMetrics().horizontalAdvance(platform::FromCp1252(name)) + 8);
        OriginalBudget[r]->setMinimumWidth(originalWidth);
        BudgetCombo[r] = new QComboBox(BudgetFrame);
        BudgetCombo[r]->setObjectName(QString("BudgetCombo%1").arg(r));
        for (const auto& name : choices)
            BudgetCombo[r]->addItem(platform::FromCp1252(name));
        // Pointers to the three member slots let one loop create the boxes and still store each in
        // its own array; b = 0, 1, 2 is Salary, NI, Pension here and in the object names.
        common::ui::EntryBox** boxes[3] = {&Salary[r], &NI[r], &Pension[r]};
        for (int b = 0; b < 3; ++b) {
            auto* box = new common::ui::EntryBox(BudgetFrame, common::ui::EntryBox::Kind::Amount);
            box->SetPadWidth(900);
            box->setFixedWidth(common::ui::TwipsToPixelsX(900, this));
            box->setObjectName(QString("%1%2").arg(b == 0 ? "Salary" : b == 1 ? "NI" : "Pension").arg(r));
            *boxes[b] = box;
        }
        grid->addWidget(BudgetNumberLabel[r], r + 2, 0);
        grid->addWidget(PaymentLabel[r], r + 2, 1);
        grid->addWidget(OriginalBudget[r], r + 2, 2);
        grid->addWidget(BudgetCombo[r], r + 2, 3);
        grid->addWidget(Salary[r], r + 2, 4);
        grid->addWidget(NI[r], r + 2, 5);
        grid->addWidget(Pension[r], r + 2, 6);
        connect(BudgetCombo[r], qOverload<int>(&QComboBox::activated), this,
                [this, r] { common::ui::MoveOnFromChoice(BudgetCombo[r], OK); });
    }
    layout->addWidget(BudgetFrame);
    layout->addLayout(MakeOkCancelHelp(this, OK, Cancel, Help));
    // Picture buttons, each keeping its name and access key.
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
    // Enter: Salary -> NI -> Pension -> OK; the arrows are handled by eventFilter.
    for (int r = 0; r < 5; ++r) {
        Salary[r]->SetNext(NI[r]);
        NI[r]->SetNext(Pension[r]);
        Pension[r]->SetNext(OK);
        for (auto* box : {Salary[r], NI[r], Pension[r]}) {
            box->SetCancelButton(Cancel);
            // The filter is needed on each box, as eventFilter finds the row and column by
            // comparing the watched object with these arrays.
            box->installEventFilter(this);
        }
    }

    // Both lists use the same handler with the roles swapped, so employee and month can be chosen
    // in either order.
    connect(EmployeeCombo, qOverload<int>(&QComboBox::activated), this,
            [this] { ListChosen(EmployeeCombo, MonthCombo); });
    connect(MonthCombo, qOverload<int>(&QComboBox::activated), this,
            [this] { ListChosen(MonthCombo, EmployeeCombo); });
    connect(OK, &QPushButton::clicked, this, [this] { RunOK(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { RunCancel(); });
    ConnectScreenButtons(context_.Help, this, nullptr, Cancel, Help); // no F2 on this screen
    // Comes after all the widgets exist, because it writes to the lists, the headings and every
    // row.
    ZerotheScreen();
    common::ui::FitFormToLayout(this);
}

// Turns the arrow keys into moves between the percentage boxes; other keys and events take their
// normal way. For example, Right in Salary of row 2 goes to NI of row 2, and Down in NI of row 1
// goes to NI of row 3 when row 2 is disabled.
bool CorrectErrors_ReSetBudgetsFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return QWidget::eventFilter(watched, event);
    common::ui::EntryBox* const* columns[3] = {Salary, NI, Pension};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 5; ++r) {
            if (columns[c][r] != watched) continue;
            QWidget* target = nullptr;
            // No test for a disabled neighbour is needed sideways, because SetRow enables or
            // disables the three boxes of a row together.
            if (key == Qt::Key_Right && c < 2) target = columns[c + 1][r];
            if (key == Qt::Key_Left && c > 0) target = columns[c - 1][r];
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                const int step = key == Qt::Key_Down ? 1 : -1;
                // Steps over disabled rows and stops at the first enabled one, since a disabled
                // widget cannot take the focus.
                for (int other = r + step; other >= 0 && other < 5 && !target; other += step)
                    if (columns[c][other]->isEnabled()) target = columns[c][other];
                // Past the last row the NI and pension columns go on to OK; the salary column stays.
                if (!target && c > 0) target = OK;
            }
            // Without a target the focus stays where it is, but the key is still consumed, so an
            // arrow never reaches the box itself.
            if (target) target->setFocus();
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

// Returns 0 when no employee is selected; RunOK uses that value to send the focus to the employee
// list.
int CorrectErrors_ReSetBudgetsFrm::ChosenEmployee() const {
    const int position = EmployeeCombo->currentIndex();
    return position < 0 ? 0 : employeeListNumbers_[static_cast<size_t>(position)];
}

// Refills both lists, drops the loaded month and blanks and disables the lower part. The employee
// list is read from the data again and leaves out partners.
void CorrectErrors_ReSetBudgetsFrm::ZerotheScreen() {
    employeeListNumbers_ =
        FillEmployeeList(EmployeeCombo, CorrectionEmployees(context_.Session.Data, false), false);
    FillMonthList(MonthCombo);
    SetListEnabled(EmployeeCombo, true, context_);
    SetListEnabled(MonthCombo, true, context_);
    // RunOK starts from a copy of shown_, so the former employee's month has to go before another
    // one is chosen.
    shown_ = BudgetMonth{};
    for (int r = 0; r < 5; ++r)
        SetRow(r, nullptr);
    for (auto* heading : BudgetLabel)
        heading->setEnabled(false);
    BudgetFrame->setEnabled(false);
}

// Colours the rows again whenever the window is shown. The test of the frame keeps the rows of a
// refused month grey, whatever shown_ holds for them.
void CorrectErrors_ReSetBudgetsFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    for (int r = 0; r < 5; ++r)
        ColourRow(r, shown_.Rows[static_cast<size_t>(r)].Shown && BudgetFrame->isEnabled());
}

// Sets colours and nothing else; enabling and texts belong to SetRow. That lets showEvent call it
// again without touching figures already typed.
void CorrectErrors_ReSetBudgetsFrm::ColourRow(int r, bool shown) {
    for (QLabel* display : {PaymentLabel[r], OriginalBudget[r]})
        common::ui::SetBackColour(display, shown ? LightGrey : Grey);
    // A flat face: the style would shade the list's colour.
    common::ui::SetListFace(BudgetCombo[r], shown ? White : Grey);
    for (auto* box : {Salary[r], NI[r], Pension[r]})
        common::ui::SetBackColour(box, shown ? White : Grey);
}

// Fills one row, or blanks and disables it when the row is null or not marked as shown. Callers
// pass null to clear a row without needing any data, and the null test has to come before the flag
// is read.
void CorrectErrors_ReSetBudgetsFrm::SetRow(int r, const BudgetRow* row) {
    const bool shown = row && row->Shown;
    common::ui::ResetEntryOverwriteFlags();
    BudgetNumberLabel[r]->setEnabled(shown);
    BudgetCombo[r]->setEnabled(shown);
    for (auto* box : {Salary[r], NI[r], Pension[r]})
        box->setEnabled(shown);
    ColourRow(r, shown);
    if (!shown) {
        PaymentLabel[r]->clear();
        OriginalBudget[r]->clear();
        // A blank row has no budget selected, which gives index -1; RunOK must therefore skip such
        // rows when it reads the controls.
        BudgetCombo[r]->setCurrentIndex(-1);
        for (auto* box : {Salary[r], NI[r], Pension[r]})
            box->clear();
        return;
    }
    PaymentLabel[r]->setText(Amount(row->Payment));
    OriginalBudget[r]->setText(platform::FromCp1252(row->OriginalBudget));
    BudgetCombo[r]->setCurrentIndex(row->Head);
    // Values and boxes are listed in the same order, so b pairs each figure with its box.
    const double values[3] = {row->Salary, row->NI, row->Pension};
    common::ui::EntryBox* boxes[3] = {Salary[r], NI[r], Pension[r]};
    for (int b = 0; b < 3; ++b) {
        boxes[b]->setText(Amount(values[b]));
        boxes[b]->Reformat();
    }
    common::ui::ResetEntryOverwriteFlags();
}

// Loads the month once both lists have a choice; until then it leads on to the list still empty.
// Choosing the month first moves to the employees, and choosing an employee then fills the rows. A
// later change in either list loads again and overwrites figures not yet saved.
void CorrectErrors_ReSetBudgetsFrm::ListChosen(QComboBox* chosen, QComboBox* other) {
    if (other->currentIndex() < 0) {
        common::ui::MoveOnFromChoice(chosen, other);
        return;
    }
    if (chosen->currentIndex() >= 0) SetLowerFrame();
}

void CorrectErrors_ReSetBudgetsFrm::SetLowerFrame() {
    auto& session = context_.Session;
    // Row 0 is month 1. ListChosen calls this method with both lists chosen, so neither the month
    // nor the employee is 0 here.
    session.CurrentTaxPeriod = MonthCombo->currentIndex() + 1;
    session.CurrentEmployeeNumber = ChosenEmployee();
    shown_ = LoadBudgetMonth(session.Data, session.Practice, session.CurrentEmployeeNumber,
                             session.CurrentTaxPeriod);
    // A refused month clears both lists and the rows and disables the frame, so the user begins
    // again with the month and cannot edit figures of the previous choice.
    if (shown_.Refusal) {
        Tell(context_, *shown_.Refusal);
        EmployeeCombo->setCurrentIndex(-1);
        MonthCombo->setCurrentIndex(-1);
        for (int r = 0; r < 5; ++r)
            SetRow(r, nullptr);
        BudgetFrame->setEnabled(false);
        MonthCombo->setFocus();
        return;
    }
    // Qt does not let a child be enabled while its parent is disabled, so the frame comes before
    // the headings and the rows.
    BudgetFrame->setEnabled(true);
    for (auto* heading : BudgetLabel)
        heading->setEnabled(true);
    for (int r = 0; r < 5; ++r)
        SetRow(r, &shown_.Rows[static_cast<size_t>(r)]);
}

void CorrectErrors_ReSetBudgetsFrm::RunOK() {
    // With no month selected the index is -1 and the month becomes 0, which the refusal check and
    // the choice of focus below treat as missing.
    const int month = MonthCombo->currentIndex() + 1;
    const int employee = ChosenEmployee();
    // The edits go into a copy, so a refusal, a No or a failed save leaves shown_ as it was loaded
    // and the controls as the user left them.
    BudgetMonth edited = shown_;
    for (int r = 0; r < 5; ++r) {
        auto& row = edited.Rows[static_cast<size_t>(r)];
        // A row that is not shown keeps its loaded values; reading its blank controls would
        // replace its Head with -1.
        if (!row.Shown) continue;
        row.Head = BudgetCombo[r]->currentIndex();
        row.Salary = Salary[r]->Amount();
        row.NI = NI[r]->Amount();
        row.Pension = Pension[r]->Amount();
    }
    if (auto refusal = BudgetSaveRefusal(employee, month >= 1 ? month : 0, edited)) {
        Tell(context_, *refusal);
        // The focus goes to the missing choice, the month first. For a refusal with another cause
        // it stays where it is.
        if (month < 1)
            MonthCombo->setFocus();
        else if (employee == 0)
            EmployeeCombo->setFocus();
        return;
    }
    if (!BudgetFrame->isEnabled()) return; // the month was refused when chosen
    // Percentages above 100 are allowed, but only after a Yes. The question is skipped when there
    // are none, and any other answer goes back to the screen with the entries kept.
    if (BudgetPercentageAbove100(edited) &&
        Ask(context_, BudgetPercentageQuestion(), Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return;
    // If the save throws, the error is shown and the entries stay, so OK can be pressed again.
    try {
        SaveBudgetSettings(context_.Session.Data, employee, month, edited);
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", std::string("The budget settings could not be saved.\n\n") + e.what(),
                               platform::Icon::Error);
        return;
    }
    // A Yes clears the screen for another employee or month, with the focus on the month; any
    // other answer leaves it.
    if (Ask(context_, BudgetSavedQuestion(edited.Name, month), Buttons::YesNo, Answer::Yes) == Answer::Yes) {
        ZerotheScreen();
        MonthCombo->setFocus();
    } else {
        RunCancel();
    }
}

// Leaves without asking, so entries not yet saved are dropped. The callback may be empty and runs
// before the window closes.
void CorrectErrors_ReSetBudgetsFrm::RunCancel() {
    if (context_.BackToMenu) context_.BackToMenu();
    close();
}

} // namespace correction::ui

#include "moc_CorrectErrors_ReSetBudgetsFrm.cpp"
