#pragma once
// One employee's contract alerts (up to 5) in a grid, edited on the profile's working copy: Add, Edit
// and Delete; OK passes the list up, Cancel asks when the list differs from what it opened with.
#include <QPushButton>
#include <QTableWidget>

#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class Alerts_EmployeeMainfrm : public QWidget {
    Q_OBJECT
  public:
    explicit Alerts_EmployeeMainfrm(const PersonnelScreenLink& link, QWidget* parent = nullptr);

    QTableWidget* Grid = nullptr;
    QPushButton *Add = nullptr, *Edit = nullptr, *Delete = nullptr, *OK = nullptr, *Cancel = nullptr;
    int SelectedListRow = 0;
    int EmployeeAlertEntryCount = 0;
    QPointer<QWidget> Dialog; // the alert entry dialog open over the list

    void PutDatainEmployeeAlertGrid();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void Choose(int row);
    void OpenEntry(int editingRow);
    void DeletePressed();
    void OkPressed();
    void CancelPressed();

    PersonnelScreenLink link_;
    store::EmployeeRecord opened_; // the list as it opened, for Cancel's question
};

} // namespace personnel::ui
