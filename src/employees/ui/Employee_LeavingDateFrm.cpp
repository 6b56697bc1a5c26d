/*
 * Lets a clerk pick one employee and add, change or take away the leaving date. FillList puts the
 * employees in the list and their numbers in listNumbers_; Choose turns the picked position back
 * into a number, reads that record into the session, sets chosen_ and puts the name where the list
 * stood. After that the date box, Remove and the photograph work on the session's current
 * employee. OkPressed hands the date to SaveLeavingDate and, once it is written, leaves through
 * CancelPressed, which can ask about a date that was not saved.
 */
#include "employees/ui/Employee_LeavingDateFrm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "employees/LeavingDate.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "employees/ui/SubScreenSupport.h"

namespace employees::ui {

Employee_LeavingDateFrm::Employee_LeavingDateFrm(const EmployeeScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Prompter.SetOwner(this);
    setObjectName("Employee_LeavingDateFrm");
    setWindowTitle("Entering a Leaving Date for an Employee.");
    // Qt deletes the window once a close is accepted, so nothing may rely on this object after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    for (const char* text : {"To ADD a leaving date select the employee from the drop-down list and enter a "
                             "date in the normal way.",
                             "When a leaving date is entered the program will not produce payslips for that "
                             "employee in a routine "
                             "payrun.  Employees will still appear on summaries and reimbursement statements "
                             "if they have payroll data "
                             "in the relevant period.",
                             "A leaving date can be REMOVED if the operator wishes to access that employee's "
                             "details for some reason."}) {
        auto* label = new QLabel(text, frame);
        label->setWordWrap(true);
        frameLayout->addWidget(label);
    }

    LeaveCombo = new QComboBox(this);
    LeaveCombo->setObjectName("LeaveCombo");
    // Sizes are given in twips, 1440 to the inch, and turned into pixels for the widget: 2400
    // twips is one and two thirds inches.
    LeaveCombo->setMinimumWidth(common::ui::TwipsToPixelsX(2400, LeaveCombo));
    LeaveText = new QLineEdit(this);
    LeaveText->setObjectName("LeaveText");
    LeaveText->setReadOnly(true);
    LeaveText->setFixedSize(common::ui::TwipsToPixelsX(2400, LeaveText),
                            common::ui::TwipsToPixelsY(300, LeaveText));
    LeavingDate = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Date);
    LeavingDate->setObjectName("LeavingDate");
    LeavingDate->SetPadWidth(1215);
    LeavingDate->setFixedWidth(common::ui::TwipsToPixelsX(1290, LeavingDate));
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", this);
    EmployeePicture = new QLabel(this);
    EmployeePicture->setObjectName("EmployeePicture");
    EmployeePicture->setFixedSize(common::ui::TwipsToPixelsX(1200, EmployeePicture),
                                  common::ui::TwipsToPixelsY(1500, EmployeePicture));
    EmployeePicture->setScaledContents(true);
    EmployeePicture->hide();

    const auto buttons = MakeScreenButtons(this, link_, objectName());
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    Remove = common::ui::ScreenButton("Remove", "Remove", this);
    LeavingDate->SetCancelButton(Cancel);
    LeavingDate->SetNext(OK);
    LeavingDate->SetPrevious(LeavingDate);

    auto* employeeLabel = common::ui::Caption("&Employee", LeaveCombo, this);
    auto* dateLabel = common::ui::Caption("&Leaving Date", LeavingDate, this);
    // The list, the chosen name in its place, and the date on one line, each caption level with its
    // box: the name stands where the list stood, level with the date.
    auto* grid = new QGridLayout;
    grid->addWidget(employeeLabel, 0, 0);
    grid->addWidget(LeaveCombo, 0, 1);
    grid->addWidget(LeaveText, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(dateLabel, 0, 2);
    grid->addLayout(common::ui::DateBoxWithCalendarButton(LeavingDate, CalendarButton1, 1290, 45), 0, 3);
    grid->addWidget(EmployeePicture, 0, 4, 2, 1);
    // Room kept for a photograph shown later: the window does not grow under the clerk.
    QSizePolicy keep = EmployeePicture->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    EmployeePicture->setSizePolicy(keep);
    // The empty second row takes the spare height beside the photograph, so the row of boxes is
    // not stretched to match the picture.
    grid->setRowStretch(1, 1);
    buttons.Row->insertWidget(0, Remove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(grid);
    layout->addLayout(buttons.Row);

    connect(LeaveCombo, &QComboBox::activated, this, &Employee_LeavingDateFrm::Choose);
    common::ui::MakeDateBox(LeavingDate, CalendarButton1, {this, OK, &link_.Screen}, link_.Prompter,
                            {.Then = [this](bool taken, const QString&) {
                                // Then only brings Remove up to date; the verdict on the date is
                                // passed on unchanged.
                                ShowRemove();
                                return taken;
                            }});
    // A date the calendar puts in, or one taken away; a typed one counts once the box takes it.
    common::ui::WhenPutInBox(LeavingDate, [this] { ShowRemove(); });
    connect(Remove, &QPushButton::clicked, this, [this] {
        OK->setFocus(); // before Remove, which has the keys, is disabled with the date
        LeavingDate->clear();
    });
    connect(OK, &QPushButton::clicked, this, &Employee_LeavingDateFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Employee_LeavingDateFrm::CancelPressed);
    // Without these two filters eventFilter would see neither the keys of the list nor clicks on
    // the photograph.
    LeaveCombo->installEventFilter(this);
    EmployeePicture->installEventFilter(this);

    common::ui::ApplyColourScheme(this, link_.Screen);
    LeaveText->setEnabled(false);
    LeaveText->hide();
    Remove->setEnabled(false);
    // Filled before the width is worked out below, as the names decide how much room the list asks
    // for.
    FillList();
    // As wide as the line of the list and the date needs, with its longest name; the notes wrap to it.
    setFixedWidth(std::max(common::ui::TwipsToPixelsX(6000, this), layout->totalMinimumSize().width()));
}

// Builds the list and listNumbers_ in step, one entry in each for every record in use, so a list
// position can be turned back into an employee number. With employees 1, 3 and 4 in use
// listNumbers_ holds 1, 3, 4, and position 1 means employee 3. Anything added to one must be added
// to the other at the same place.
void Employee_LeavingDateFrm::FillList() {
    LeaveCombo->clear();
    listNumbers_.clear();
    const auto& data = link_.Session.Data;
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto r = file.Read<store::EmployeeRecord>(store::EmployeeRecordNumber(e));
        if (!store::InUse(r.InUse)) continue;
        const std::string name = store::EmployeeFullName(r);
        // An employee who already has a leaving date is listed in brackets.
        LeaveCombo->addItem(ScreenText(r.LeavingDate.IsBlank() ? name : "(" + name + ")"));
        listNumbers_.push_back(e);
    }
    // No name stands chosen at first: adding the first item to an empty combo box selects it,
    // which would look like a choice that Choose never saw.
    LeaveCombo->setCurrentIndex(-1);
}

namespace {
// Drops the list down with a name marked (the first while none is chosen), so Enter takes the name seen.
void DropList(QComboBox* combo) {
    combo->showPopup();
    if (combo->currentIndex() < 0 && combo->count() > 0)
        combo->view()->setCurrentIndex(combo->model()->index(0, 0));
}
} // namespace

bool Employee_LeavingDateFrm::eventFilter(QObject* watched, QEvent* event) {
    // A choice in the list is final (the list is hidden at once), so the keys open the list rather than
    // take the next name: reached by its letter or Tab it drops down, and Up or Down drop it again.
    if (watched == LeaveCombo && event->type() == QEvent::FocusIn) {
        // Focus given by the mouse is left out, since the click opens the list by itself.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ShortcutFocusReason || reason == Qt::TabFocusReason ||
            reason == Qt::BacktabFocusReason)
            QTimer::singleShot(0, LeaveCombo, [combo = LeaveCombo] {
                // This runs one turn of the event loop later, when the keys may have moved on or
                // the list may be hidden, so both are tested again.
                if (combo->isVisible() && combo->hasFocus()) DropList(combo);
            });
    }
    if (watched == LeaveCombo && event->type() == QEvent::KeyPress) {
        if (common::ui::IsListStepKey(*static_cast<QKeyEvent*>(event))) {
            DropList(LeaveCombo);
            // The key stops here. Passed on, it would step the combo box to another name and
            // activate it, and Choose would take that name at once.
            return true;
        }
    }
    if (watched == EmployeePicture && event->type() == QEvent::MouseButtonPress) {
        PicturePressed();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Employee_LeavingDateFrm::ShowRemove() {
    // Trimmed because Choose pads the date it shows: a box holding nothing but spaces counts as
    // empty.
    Remove->setEnabled(chosen_ && !LeavingDate->text().trimmed().isEmpty());
}

void Employee_LeavingDateFrm::PicturePressed() {
    OpenBigPicture(this, EmployeePicture, link_.Session, link_.Screen);
}

// Makes the employee at this list position the session's current one and shows the name,
// photograph and date. There is no way back to the list from here: another employee needs the
// screen opened again.
void Employee_LeavingDateFrm::Choose(int position) {
    // Keeps the index into listNumbers_ in range; -1, which a combo box uses for no choice, is
    // turned away too.
    if (position < 0 || position >= static_cast<int>(listNumbers_.size())) return;
    auto& session = link_.Session;
    session.CurrentEmployeeNumber = listNumbers_[static_cast<size_t>(position)];
    try {
        session.CurrentEmployee =
            session.Data.ReadEmployeeRecord(session.CurrentEmployeeNumber, &session.TaxCode);
    } catch (const std::exception& e) {
        // Returns before chosen_ is set, so the list stays up for another try and OK still asks
        // for an employee.
        link_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    chosen_ = true;
    auto& record = session.CurrentEmployee;
    common::ui::ShowEmployeePhoto(EmployeePicture, session.CurrentEmployeeNumber, record, session.Data);
    LeaveText->setText(
        common::ui::PadTextToWidth(ScreenText(store::EmployeeFullName(record)), 2400, LeaveText));
    LeaveText->setEnabled(true);
    LeaveText->show();
    LeaveCombo->hide();
    // With no date held the clerk goes to the empty box to type one. With a date held the keys go
    // to OK and Remove is offered, so the date stays unless it is changed on purpose.
    if (record.LeavingDate.IsBlank()) {
        LeavingDate->clear();
        Remove->setEnabled(false);
        LeavingDate->setFocus();
    } else {
        LeavingDate->setText(
            common::ui::PadTextToWidth(ScreenText(record.LeavingDate.Trimmed()), 1215, LeavingDate));
        Remove->setEnabled(true);
        OK->setFocus();
    }
}

// Saves the date as it stands in the box; an emptied box is passed on as well, which is how a
// removal reaches the record.
void Employee_LeavingDateFrm::OkPressed() {
    if (!chosen_) {
        Tell(link_, NoEmployeeSelectedMessage());
        LeaveCombo->setFocus();
        LeaveCombo->showPopup();
        return;
    }
    auto& session = link_.Session;
    LeavingDateResult result;
    try {
        result = SaveLeavingDate(session.Data, session.CurrentEmployeeNumber, session.CurrentEmployee,
                                 RecordText(LeavingDate->text()), link_.Prompter);
    } catch (const std::exception& e) {
        link_.Prompter.Tell("Error", e.what(), platform::Icon::Error); // the screen stays open to try again
        return;
    }
    // Text that is no date is cleared and the clerk put back in the box.
    if (result == LeavingDateResult::NotADate) {
        LeavingDate->clear();
        LeavingDate->setFocus();
        return;
    }
    // Any result but Written leaves the screen open. Going through CancelPressed compares the box
    // with the record as the save left it.
    if (result == LeavingDateResult::Written) CancelPressed();
}

// Closes the screen, first putting the question LeavingDateCancelQuestion returns, if there is
// one. Before an employee is chosen there is no date to lose, so nothing is asked.
void Employee_LeavingDateFrm::CancelPressed() {
    if (chosen_) {
        if (const auto question =
                LeavingDateCancelQuestion(link_.Session.CurrentEmployee, RecordText(LeavingDate->text()))) {
            // Yes drops the date just typed or deleted: No is the default.
            if (question->Ask(link_.Prompter, platform::Buttons::YesNo, platform::Answer::No) ==
                platform::Answer::No)
                return;
        }
    }
    close();
}

} // namespace employees::ui

#include "moc_Employee_LeavingDateFrm.cpp"
