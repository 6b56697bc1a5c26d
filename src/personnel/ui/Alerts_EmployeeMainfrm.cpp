/*
 * Shows the alerts of one employee in the shared list screen and lets the user add, edit, delete
 * and then keep or discard them. EmployeeEditCopy2 holds the list on show, and EmployeeEditCopy3
 * is a scratch record that exists only for the entry dialog. An edit goes from copy 2 to copy 3,
 * into the dialog, and back to copy 2 when the dialog hands over its cleaned text. OK either
 * passes copy 2 up or writes its alerts to the stored record, depending on link_.WarningReturn.
 * Cancel compares copy 2 with opened_ first.
 */
#include "personnel/ui/Alerts_EmployeeMainfrm.h"

#include <QVBoxLayout>

#include "common/ui/CloseBoxCancel.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/ui/SubScreenSupport.h"
#include "personnel/ui/Alerts_AddAlertfrm.h"

namespace personnel::ui {

// EmployeeEditCopy2 must already hold the employee, since both the title and opened_ are taken
// from it here.
Alerts_EmployeeMainfrm::Alerts_EmployeeMainfrm(const PersonnelScreenLink& link, QWidget* parent)
    : Alerts_ListScreen({"Text to appear with Employee Alert", 5, 5,
                         "There are already 5 employee alerts for this employee.  This is the maximum "
                         "number.",
                         900},
                        link.Employee.Prompter, link.Employee.Screen, parent),
      link_(link), opened_(link.Copies->EmployeeEditCopy2) {
    link_.Employee.Prompter.SetOwner(this);
    setObjectName("Alerts_EmployeeMainfrm");
    openingSpeed_ = link.Employee.Session.Practice.WindowOpeningSpeed;
    const auto& copy = link_.Copies->EmployeeEditCopy2;
    setWindowTitle(
        ScreenText("Employee Alerts for " + copy.Forename.Trimmed() + " " + copy.Surname.Trimmed()));
    auto* frame =
        NotesFrame("Employee Alerts",
                   {"Employee alerts are similar to the Practice Alerts but they apply to individual "
                    "employees.  5 alerts can be created for each employee.  (see HELP screen for more "
                    "details).",
                    "To add an alert click on the Add button.  To Edit or Delete an alert click on the alert "
                    "line to highlight it and then use the Edit or Delete button."},
                   this);
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName(), false);
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    connect(OK, &QPushButton::clicked, this, &Alerts_EmployeeMainfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Alerts_EmployeeMainfrm::CancelPressed);
    common::ui::CloseBoxPressesCancel(*this, *Cancel);
    // Comes last because LayOut fills the grid through Count and Cells, which read link_.
    LayOut(frame, buttons.Row);
}

int Alerts_EmployeeMainfrm::Count() const {
    return CountEmployeeAlerts(link_.Copies->EmployeeEditCopy2);
}

// Rows count from 1 and the array from 0, so alert 1 is element 0. The order of the three texts is
// that of grid columns 1 to 3.
std::array<std::string, 3> Alerts_EmployeeMainfrm::Cells(int i) const {
    const auto& a = link_.Copies->EmployeeEditCopy2.EmployeeAlerts[static_cast<std::size_t>(i - 1)];
    return {a.LastPerformed.Trimmed(), a.Text.Trimmed(), a.NextAlertDate.Trimmed()};
}

void Alerts_EmployeeMainfrm::OpenEntry(int editingRow) {
    auto& copies = *link_.Copies;
    // The whole record is copied, not just the alerts, because the whole of copy 3 replaces copy 2
    // when the entry is stored.
    copies.EmployeeEditCopy3 = copies.EmployeeEditCopy2;
    const std::string name = store::EmployeeFullName(copies.EmployeeEditCopy2);
    Alerts_AddAlertfrm::Setup setup;
    setup.Employee = true;
    setup.Caption =
        ScreenText((editingRow > 0 ? "Edit the Employee Alert for " : "Add an Employee Alert for ") + name);
    if (editingRow > 0) {
        const auto& a = copies.EmployeeEditCopy3.EmployeeAlerts[static_cast<std::size_t>(editingRow - 1)];
        setup.Shown = {a.LastPerformed.Str(), a.NextAlertDate.Str(), a.Text.Str()};
    }
    // The callbacks may run after this window has gone; the QPointer is then null and they do
    // nothing.
    QPointer<Alerts_EmployeeMainfrm> self(this);
    // A new alert takes the place after the last one: with 2 alerts the entry is 3, stored in
    // element 2. Add is refused at 5, so the entry stays within 1 to 5.
    const int entry = editingRow > 0 ? editingRow : EmployeeAlertEntryCount + 1;
    auto* dialog = common::ui::NewScreen<Alerts_AddAlertfrm>(
        this, setup, prompter_, screen_,
        [self, entry](const AlertBoxes& cleaned) {
            if (!self) return;
            auto& c = *self->link_.Copies;
            StoreAlert(c.EmployeeEditCopy3.EmployeeAlerts[static_cast<std::size_t>(entry - 1)], cleaned);
            c.EmployeeEditCopy2 = c.EmployeeEditCopy3;
        },
        [self] {
            if (!self) return;
            // Runs for a stored and an abandoned entry alike, as copy 2 already holds whatever was
            // accepted. EntryClosed then refills the grid, which also renews
            // EmployeeAlertEntryCount for the next Add.
            store::ClearEmployeeRecord(self->link_.Copies->EmployeeEditCopy3);
            self->EntryClosed();
        });
    ShowEntry(dialog, dialog->box[0]);
}

void Alerts_EmployeeMainfrm::DeletePressed() {
    const int row = Chosen();
    if (row == 0) return;
    auto& copy = link_.Copies->EmployeeEditCopy2;
    // Taken as a separate string before the delete alters the array.
    const std::string text = copy.EmployeeAlerts[static_cast<std::size_t>(row - 1)].Text.Trimmed();
    if (prompter_.Ask(
            "Warning", "You have opted to delete the alert \"" + text + ".\"\n\nDo you want to continue?",
            platform::Icon::Warning, platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes)
        DeleteEmployeeAlert(copy, row);
    // Runs after No as well: the row menu has turned the rows white and disabled Edit and Delete,
    // and the refill clears the choice to match.
    Refill();
}

void Alerts_EmployeeMainfrm::OkPressed() {
    if (link_.WarningReturn) {
        // Opened from the contract alerts screen: only the alerts of the stored record change.
        WriteAtOnceAndReturn(link_, this,
                             [](const store::EmployeeRecord& copy, store::EmployeeRecord& stored) {
                                 stored.EmployeeAlerts = copy.EmployeeAlerts;
                             });
        return;
    }
    PassCopyUp(link_, Category::EmployeeAlerts);
    close();
}

void Alerts_EmployeeMainfrm::CancelPressed() {
    // Asked only when the list differs from what it held when it opened.
    if (CategoryFlag(Category::EmployeeAlerts, link_.Copies->EmployeeEditCopy2, opened_) != 0 &&
        !AskToLoseAlertChanges(true, prompter_))
        return;
    // Reached when nothing changed or the user agreed to lose the changes; until then the working
    // copy is left alone.
    DropCopy(link_);
    if (link_.WarningReturn) {
        // Copied out first so that the call does not depend on this window, which is deleted on
        // closing.
        auto back = link_.WarningReturn;
        close();
        back(false);
        return;
    }
    close();
}

} // namespace personnel::ui

#include "moc_Alerts_EmployeeMainfrm.cpp"
