/*
 * Edits a registrar's salary, pension deduction, car allowance and car expenses for the month, and
 * offers a second dialog that works out back pay. The main dialog shows full monthly figures and,
 * on OK, passes them with the standing pay snapshot to StoreRegistrarAdjustment. The back-pay
 * dialog turns a number of months into sums and returns them through a callback. That callback
 * only fills boxes of the main dialog, so back pay too reaches the session only through the main
 * dialog's OK.
 */
#include "payrun/ui/TemporaryAdjustments_Registrarfrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "store/DataSet.h"

namespace payrun::ui {

namespace {

common::ui::EntryBox* NewBox(QWidget* parent, const QString& name) {
    auto* box = new common::ui::EntryBox(parent, common::ui::EntryBox::Kind::Amount);
    box->SetPadWidth(900);
    box->setObjectName(name);
    return box;
}

// Puts caption, pound sign and box into columns 0 to 2 of the given row. The grid belongs to a
// group box, and adding the entry box to it makes the group box its parent.
void AddRow(QGridLayout* grid, int line, const char* caption, common::ui::EntryBox* box, QWidget* parent) {
    auto* label = common::ui::Caption(caption, box, parent);
    grid->addWidget(label, line, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("£"), parent), line, 1);
    grid->addWidget(box, line, 2);
}

} // namespace

// Builds the three groups, fills them from the record and the month's adjustments, and then
// connects the checks. Whether car expenses apply is worked out once, in expenses_, and the same
// value decides what is filled, enabled, put in the order and stored.
TemporaryAdjustments_Registrarfrm::TemporaryAdjustments_Registrarfrm(PayrunScreenContext context,
                                                                     int employee, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee),
      expenses_(CarExpensesApply(context_.Session.Practice)) {
    context_.Prompter.SetOwner(this);
    setObjectName("TemporaryAdjustments_Registrarfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    common::ui::ResetEntryOverwriteFlags();
    const store::EmployeeRecord& record = context_.Session.CurrentEmployee;
    const store::TempAdjustmentRecord& a = context_.Session.PayrunAdjustments[static_cast<size_t>(employee)];
    setWindowTitle("Details for registrar " + QString::fromLatin1(store::EmployeeFullName(record)));
    // The boxes start as children of the dialog and move into their group boxes in AddRow. That is
    // why disabling ExpensesFrame further down also disables boxes 3 to 5.
    for (size_t i = 0; i < 6; ++i)
        box[i] = NewBox(this, QString("box%1").arg(i));
    auto* layout = new QVBoxLayout(this);

    auto* salaryFrame = new QGroupBox("Trainee Salary and Pension payment", this);
    auto* salaryGrid = new QGridLayout(salaryFrame);
    AddRow(salaryGrid, 0, "&Salary that will be paid this month", box[0], salaryFrame);
    AddRow(salaryGrid, 1, "&Pension deduction this month", box[1], salaryFrame);
    Reinstate = new QPushButton("&Reinstate", salaryFrame);
    Backdated = new QPushButton("&Backdated", salaryFrame);
    salaryGrid->addWidget(Reinstate, 2, 0);
    salaryGrid->addWidget(Backdated, 2, 2);
    layout->addWidget(salaryFrame);

    auto* carFrame = new QGroupBox("Car Allowance", this);
    auto* carGrid = new QGridLayout(carFrame);
    AddRow(carGrid, 0, "&Car allowance this month", box[2], carFrame);
    BackDatedCar = new QPushButton("Back&dated", carFrame);
    carGrid->addWidget(BackDatedCar, 1, 2);
    layout->addWidget(carFrame);

    ExpensesFrame = new QGroupBox("Car Expenses", this);
    auto* expensesGrid = new QGridLayout(ExpensesFrame);
    AddRow(expensesGrid, 0, "&Miles claimed in month", box[3], ExpensesFrame);
    AddRow(expensesGrid, 1, "&Allowed cost per mile", box[4], ExpensesFrame);
    expensesGrid->addWidget(new QLabel("}", ExpensesFrame), 0, 3, 2, 1);
    AddRow(expensesGrid, 2, "Car &expenses", box[5], ExpensesFrame);
    layout->addWidget(ExpensesFrame);
    for (QPushButton* b : {Reinstate, Backdated, BackDatedCar})
        b->setAutoDefault(false);

    // The salary is held as a whole amount, while pension and car allowance are held as
    // differences from the employee's record. A pension of 250 with an adjustment of 10 is
    // therefore shown as 260.
    box[0]->setText(PaddedAmount(a.PostSalary[0], box[0]));
    box[1]->setText(PaddedAmount(record.RegistrarMonthlySuperannuation + a.FixedPensionAdjustment, box[1]));
    box[2]->setText(PaddedAmount(record.RegistrarCarAllowance + a.CarAllowanceAdjustment, box[2]));
    // Only the resulting expenses are filled in. Miles and cost per mile start empty, and RunOK
    // does not pass them on, so they serve only to work out box 5.
    if (expenses_) box[5]->setText(PaddedAmount(a.CarExpenses, box[5]));
    ExpensesFrame->setEnabled(expenses_);
    MarkReinstate();

    // Either figure can make the month differ from the standing pay, so both boxes refresh the
    // Reinstate button. The check returns true for any entry.
    for (size_t i : {0u, 1u})
        box[i]->SetCheck([this](QWidget*) {
            MarkReinstate();
            return true;
        });
    // Leaving either factor works out the expenses from both and replaces what box 5 holds.
    for (size_t i : {3u, 4u})
        box[i]->SetCheck([this](QWidget*) {
            box[5]->setText(PaddedAmount(RegistrarCarExpenses(box[3]->Amount(), box[4]->Amount()), box[5]));
            return true;
        });
    // The standing salary and pension go back into the boxes; kept only by OK.
    connect(Reinstate, &QPushButton::clicked, this, [this] {
        // The figures come from the snapshot, the same source MarkReinstate compares with, so the
        // boxes now match it and the button can be disabled directly.
        const StandingPaySnapshot& s = context_.State.Snapshot[static_cast<size_t>(employee_)];
        box[0]->setText(PaddedAmount(s.StandardPayAmounts[0], box[0]));
        box[1]->setText(PaddedAmount(s.StandardRegistrarSuperannuation, box[1]));
        Reinstate->setEnabled(false);
        // The button that was just clicked is now disabled and can't keep the keyboard focus, so
        // it goes to the salary box.
        box[0]->setFocus();
    });
    connect(Backdated, &QPushButton::clicked, this, [this] { OpenBackDated(false); });
    connect(BackDatedCar, &QPushButton::clicked, this, [this] { OpenBackDated(true); });
    std::vector<QWidget*> order{box[0], box[1], box[2]};
    // Boxes in a disabled frame can't be used, so they join the order only when car expenses
    // apply.
    if (expenses_) order.insert(order.end(), {box[3], box[4], box[5]});
    AddDialogButtons(context_, this, layout, order, OK, Cancel, Help, [this] { RunOK(); });
}

// Reinstate is offered when RegistrarIsSpecial finds that the salary or pension now in the boxes
// departs from the snapshot. It reads the boxes, not the stored record, so they must be filled
// before the first call.
void TemporaryAdjustments_Registrarfrm::MarkReinstate() {
    Reinstate->setEnabled(RegistrarIsSpecial(context_.State.Snapshot[static_cast<size_t>(employee_)],
                                             box[0]->Amount(), box[1]->Amount()));
}

// Opens the back-pay dialog for pay or for the car allowance. The result arrives later, through
// the callback, when that dialog's OK runs; if it is cancelled the boxes here keep their figures.
void TemporaryAdjustments_Registrarfrm::OpenBackDated(bool car) {
    common::ui::ResetEntryOverwriteFlags();
    auto* dialog = common::ui::NewScreen<TemporaryAdjustments_BackDatedFrm>(
        this, context_, employee_, car, [this, car](const BackDatedSums& sums) {
            // The record is read again from the data and not taken from the session, because the
            // new rate is expected to be in the employee's main file.
            const store::EmployeeRecord e = context_.Session.Data.ReadEmployeeRecord(employee_);
            if (car) {
                box[2]->setText(PaddedAmount(e.RegistrarCarAllowance + sums.CarAllowance, box[2]));
                return;
            }
            // The box is set to the monthly rate plus the back pay, not raised by it. With a
            // salary of 3000 and back pay of 400 it shows 3400, and using the dialog a second time
            // does not add the 400 twice.
            box[0]->setText(PaddedAmount(e.Posts[0].MonthlySalary + sums.Pay, box[0]));
            box[1]->setText(PaddedAmount(e.RegistrarMonthlySuperannuation + sums.Superannuation, box[1]));
            // Set without a comparison; the next check of box 0 or 1 goes through MarkReinstate
            // again and decides anew.
            Reinstate->setEnabled(true);
        });
    common::ui::GoesWith(*dialog, *this); // it writes the back-dated sums into this dialog's boxes
    // Over this dialog, 400 twips right of and below its corner; this one waits, and takes the keys
    // back in its salary box.
    const QPoint at = common::ui::FrameNow(*this).topLeft() +
                      QPoint(common::ui::TwipsToPixelsX(400, this), common::ui::TwipsToPixelsY(400, this));
    common::ui::KeepLeftWhenWidened(*dialog);
    common::ui::OpenScreen(*dialog, this,
                           {.Screen = &context_.Screen, .Place = common::ui::Placement::At(at), .KeysBackTo = box[0]});
    dialog->box->setFocus();
}

void TemporaryAdjustments_Registrarfrm::RunOK() {
    const auto e = static_cast<size_t>(employee_);
    // The boxes hold full monthly figures, so the snapshot goes along with them. The expenses box
    // is passed even when expenses don't apply, and expenses_ tells the callee which case it is.
    // The session's record is changed directly.
    StoreRegistrarAdjustment(context_.State.Snapshot[e],
                             {box[0]->Amount(), box[1]->Amount(), box[2]->Amount(), box[5]->Amount()},
                             expenses_, context_.Session.PayrunAdjustments[e]);
    close();
}

// One class serves two dialogs. The car flag picks the texts, the number of result boxes and what
// happens when too many months are entered.
TemporaryAdjustments_BackDatedFrm::TemporaryAdjustments_BackDatedFrm(
    PayrunScreenContext context, int employee, bool car, std::function<void(const BackDatedSums&)> onOk,
    QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), employee_(employee),
      car_(car) {
    context_.Prompter.SetOwner(this);
    setObjectName(car ? "TemporaryAdjustments_BackDatedCarFrm" : "TemporaryAdjustments_BackDatedFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(car ? "Help to calculate trainee's backdated car allowance"
                       : "Help to calculate trainee's backdate payments");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WrappedNote(
        this,
        car ? "For backdated pay car allowance make sure that the new car allowance  has been entered into "
              "the employee main file."
            : "For backdated pay make sure that the new salary has been entered into the employee main "
              "file.  Also make sure that the pensionable salary has been adjusted in the employee main "
              "file."));
    auto* monthsFrame = new QGroupBox("Number of backdated months", this);
    auto* monthsRow = new QHBoxLayout(monthsFrame);
    box = new common::ui::EntryBox(monthsFrame, common::ui::EntryBox::Kind::Amount);
    box->setObjectName("box");
    auto* monthsLabel = common::ui::Caption(car ? "&Number of months for backdated car allowance"
                                                : "&Number of months for backdated pay ",
                                            box, monthsFrame);
    monthsRow->addWidget(monthsLabel);
    monthsRow->addWidget(box);
    layout->addWidget(monthsFrame);
    layout->addWidget(WrappedNote(
        this,
        car ? "Enter the number of months backdated  (do not include this month as it will be paid at the "
              "new rate).  The amount will automatically be shown in the lower box."
            : "Enter the number of months backdated and <return> ( do not include this month as it will "
              "be paid at the new rate).  The amounts will be shown automatically in the lower two boxes."));
    auto* resultFrame = new QGroupBox(car ? "Amount of backdated car allowance (set automatically)"
                                          : "Amount of backdated pay (set automatically)",
                                      this);
    auto* resultGrid = new QGridLayout(resultFrame);
    const char* captions[2] = {car ? "Backdated car allowance added to this month's\ncar allowance"
                                   : "BackDated pay added to this month's salary",
                               "Corresponding extra superannuation deductions"};
    // The car dialog makes only the first result box, so backbox[1] stays null there and must not
    // be used while car_ is set.
    for (size_t i = 0; i < (car ? 1u : 2u); ++i) {
        backbox[i] = NewBox(resultFrame, QString("backbox%1").arg(i));
        // The result boxes are for display only. What OK hands over is sums_, not the text shown
        // here.
        backbox[i]->setReadOnly(true);
        backbox[i]->setFocusPolicy(Qt::NoFocus);
        backbox[i]->setStyleSheet("QLineEdit { background: palette(window); }");
        AddRow(resultGrid, static_cast<int>(i), captions[i], backbox[i], resultFrame);
    }
    layout->addWidget(resultFrame);
    box->SetCheck([this](QWidget*) { return LeftMonths(); });
    AddDialogButtons(context_, this, layout, {box}, OK, Cancel, Help, [this, onOk = std::move(onOk)] {
        onOk(sums_);
        close();
    });
}

// Runs as the check of the months box: tidies the number, works out the sums and shows them. It
// returns false when the months can't be covered.
bool TemporaryAdjustments_BackDatedFrm::LeftMonths() {
    common::ui::ResetEntryOverwriteFlags();
    const int months = BackDatedMonths(box->Amount());
    // The count is written back after BackDatedMonths has made a whole number of it, so the user
    // sees the number the sums are based on.
    box->setText(common::ui::PadTextToBoxWidth(QString::number(months), 900, box));
    // An empty result means that the months reach back beyond the start of the tax year, judged
    // from the current tax period.
    const auto sums = SumBackDated(context_.Session.Data, employee_, context_.State.CurrentTaxPeriod, months);
    if (!sums) {
        context_.Prompter.Tell(
            "Too many months",
            common::Paragraphs(
                {car_ ? "You can only use this facility to calculate backdated pay/car allowance "
                        "back to the beginning of the tax year."
                      : "You can only use this facility to calculate backdated pay back to the "
                        "beginning of the tax year.",
                 "You have entered too many months.",
                 "Use a smaller number, or calculate the backdated figures manually if you need "
                 "to pay backdated pay for the last tax year."}),
            platform::Icon::Warning);
        // The car dialog gives up here: it closes without calling onOk, so the registrar dialog's
        // car allowance stays as it was. The pay dialog stays open with an emptied box for another
        // try.
        if (car_) {
            close();
            return false;
        }
        box->clear();
        return false;
    }
    sums_ = *sums;
    // Has to return before the lines below, since the car dialog has no second result box.
    if (car_) {
        backbox[0]->setText(PaddedAmount(sums_.CarAllowance, backbox[0]));
        return true;
    }
    backbox[0]->setText(PaddedAmount(sums_.Pay, backbox[0]));
    backbox[1]->setText(PaddedAmount(sums_.Superannuation, backbox[1]));
    return true;
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_Registrarfrm.cpp"
