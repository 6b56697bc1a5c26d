/*
 * Lets the user pick one employee and a set of months and has that employee's NIC recalculated for
 * them. The constructor builds the widgets, fills the employee list and wires the buttons; OK
 * gathers the choices, lets NICRecalculationRefusal judge them and then calls RecalculateNIC. A
 * refusal or an exception leaves the screen open with the choices intact, while success ends
 * through the same path as Cancel. employeeListNumbers_ runs parallel to the rows of the employee
 * list and turns a row into an employee number.
 */
#include "correction/ui/CorrectErrors_CorrectNICfrm.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "correction/NICCorrection.h"

namespace correction::ui {

CorrectErrors_CorrectNICfrm::CorrectErrors_CorrectNICfrm(CorrectionScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("CorrectErrors_CorrectNICfrm");
    // Qt deletes the widget by a deferred delete once close() is accepted, so a slot that calls
    // close() can still return through this object.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Recalculate with correct NI code.");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WrappedNote(
        this, "This screen will recalculate an employee's payslips for months when the NI was set "
              "incorrectly."));
    layout->addWidget(
        WrappedNote(this, "The employee NI code should be changed to the correct setting (using the 'Change "
                          "Employee Details' button of the main option screen)"));
    layout->addWidget(
        WrappedNote(this, "Select the months to recalculate by clicking on the months.  Click on OK to carry "
                          "out the re-calculation.  You must then re-print payslips and a P32."));

    auto* employeeFrame = new QGroupBox("Select the Employee", this);
    auto* employeeLayout = new QVBoxLayout(employeeFrame);
    Combo = new QComboBox(employeeFrame);
    Combo->setObjectName("Combo");
    auto* labelEmployee = common::ui::Caption("Select the &Employee", Combo, employeeFrame);
    employeeLayout->addWidget(labelEmployee);
    employeeLayout->addWidget(Combo);
    layout->addWidget(employeeFrame);

    auto* monthsFrame = new QGroupBox("Months for re-calculation", this);
    auto* monthsLayout = new QHBoxLayout(monthsFrame);
    MonthsList = new QListWidget(monthsFrame);
    MonthsList->setObjectName("MonthsList");
    // A click includes a month, a second click removes it.
    MonthsList->setSelectionMode(QAbstractItemView::MultiSelection);
    // The months stand to the right, as padded in front to 1845 twips: the list's text area is that wide.
    for (int m = 1; m <= 12; ++m) {
        // Rows are added in month order from 1, so a row is the month less one; ChosenMonths
        // relies on this.
        MonthsList->addItem(QString::fromStdString(MonthName(m)));
        MonthsList->item(MonthsList->count() - 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The item text is inset by the style's focus margin plus one pixel, and the list's frame lies
    // outside that, so both are added for each side. With a margin of 2 and a frame of 1 the list
    // becomes 2 * (3 + 1) = 8 pixels wider than its text.
    const int textMargin = MonthsList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MonthsList) + 1;
    MonthsList->setFixedWidth(common::ui::TwipsToPixelsX(1845, this) + 2 * (textMargin + MonthsList->frameWidth()));
    // Room for all twelve months without scrolling. The height is measured on row 0, so the items
    // must have been added before.
    MonthsList->setMinimumHeight(MonthsList->sizeHintForRow(0) * 12 + 2 * MonthsList->frameWidth());
    auto* notes = new QVBoxLayout;
    notes->addWidget(WrappedNote(monthsFrame,
                                 "Select the months when the above employee's payslip is to be recalculated "
                                 "with the new NIC code."));
    notes->addWidget(WrappedNote(
        monthsFrame, "Click on a month to highlight and include it.  Click again to remove the month"));
    notes->addWidget(
        WrappedNote(monthsFrame, "Recalculation should be done up to the latest month's calculations."));
    notes->addStretch();
    monthsLayout->addWidget(MonthsList);
    monthsLayout->addLayout(notes);
    layout->addWidget(monthsFrame);
    layout->addLayout(MakeOkCancelHelp(this, OK, Cancel, Help));
    // Picture buttons, each keeping its name and access key.
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);

    // Partners are left out of this list. The numbers are kept in the order of the rows, so list
    // and numbers have to be refilled together.
    employeeListNumbers_ = FillEmployeeList(Combo, CorrectionEmployees(context_.Session.Data, false), false);
    SetListEnabled(Combo, true, context_);
    connect(OK, &QPushButton::clicked, this, [this] { RunOK(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { RunCancel(); });
    ConnectScreenButtons(context_.Help, this, nullptr, Cancel, Help); // no F2 on this screen
    setMinimumWidth(520);
    common::ui::FitFormToLayout(this);
    Cancel->setFocus();
}

// Walks the rows from the top, so the months come out ascending: rows 0 and 2 selected give 1 and
// 3. Nothing selected gives an empty vector, which is left to the refusal check.
std::vector<int> CorrectErrors_CorrectNICfrm::ChosenMonths() const {
    std::vector<int> months;
    for (int row = 0; row < MonthsList->count(); ++row)
        if (MonthsList->item(row)->isSelected()) months.push_back(row + 1);
    return months;
}

void CorrectErrors_CorrectNICfrm::RunOK() {
    const int position = Combo->currentIndex();
    // With no row selected the employee is 0, which goes to the refusal check instead of indexing
    // the vector with -1.
    const int employee = position < 0 ? 0 : employeeListNumbers_[static_cast<size_t>(position)];
    const std::vector<int> months = ChosenMonths();
    try {
        if (auto refusal = NICRecalculationRefusal(context_.Session.Data, employee, months)) {
            Tell(context_, *refusal); // the choices stay for another try
            return;
        }
        // The session takes over the employee after the refusal check, so a refused try leaves its
        // current employee as it was.
        context_.Session.CurrentEmployeeNumber = employee;
        NICRecalculation done;
        {
            // The inner scope ends the hourglass before the result message is shown, also when the
            // recalculation throws.
            Hourglass wait;
            done = RecalculateNIC(context_.Session.Data, employee, months);
        }
        Tell(context_, NICRecalculatedMessage(done));
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", std::string("The NIC could not be recalculated.\n\n") + e.what(),
                               platform::Icon::Error);
        // After a failure the screen stays open with its choices.
        return;
    }
    RunCancel();
}

// Also the way out after a successful recalculation. The callback may be empty, hence the test,
// and it runs while this window is still open.
void CorrectErrors_CorrectNICfrm::RunCancel() {
    if (context_.BackToMenu) context_.BackToMenu();
    close();
}

} // namespace correction::ui

#include "moc_CorrectErrors_CorrectNICfrm.cpp"
