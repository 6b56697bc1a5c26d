#pragma once
// One employee's contract alerts (up to 5) in a grid, edited on a working copy: Add, Edit and Delete;
// OK passes the list up to the personal profile, or, opened from the contract alerts screen, writes
// the alerts of the stored record at once; Cancel asks when the list differs from what it opened with.
#include "personnel/ui/Alerts_ListScreen.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class Alerts_EmployeeMainfrm : public Alerts_ListScreen {
    Q_OBJECT
  public:
    // With link.WarningReturn set the list was opened from the contract alerts screen (employee
    // CurrentEmployeeNumber); it is called with true after OK wrote, false after Cancel.
    explicit Alerts_EmployeeMainfrm(const PersonnelScreenLink& link, QWidget* parent = nullptr);

    int SelectedListRow() const { return Chosen(); }
    int EmployeeAlertEntryCount = 0;
    void PutDatainEmployeeAlertGrid() { Refill(); }

  protected:
    int Count() const override;
    std::array<std::string, 3> Cells(int i) const override;
    void OpenEntry(int editingRow) override;
    void DeletePressed() override;
    void Refilled() override { EmployeeAlertEntryCount = Count(); }

  private:
    void OkPressed();
    void CancelPressed();

    PersonnelScreenLink link_;
    store::EmployeeRecord opened_; // the list as it opened, for Cancel's question
};

} // namespace personnel::ui
