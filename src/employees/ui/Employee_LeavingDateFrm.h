#pragma once
// "Entering a Leaving Date for an Employee.": sets or removes one employee's leaving date and writes
// the record at once. Opened by the main menu's leaver button (the link's employee screen is then the
// main menu, enabled again when this screen closes).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "common/ui/EntryBox.h"
#include "employees/ui/EmployeeScreenLink.h"

namespace employees::ui {

class Employee_LeavingDateFrm : public QWidget {
    Q_OBJECT
  public:
    explicit Employee_LeavingDateFrm(const EmployeeScreenLink& link, QWidget* parent = nullptr);

    QComboBox* LeaveCombo = nullptr;
    QLineEdit* LeaveText = nullptr;
    common::ui::EntryBox* LeavingDate = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    QLabel* EmployeePicture = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* Remove = nullptr;

    // Employee numbers by list position (from 0).
    const std::vector<int>& EmployeeListNumbers() const { return listNumbers_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A click on the photograph shows it enlarged, this screen disabled until it closes.
    void PicturePressed();

  private:
    void FillList();
    // Remove is offered while a chosen employee's leaving date stands in the box.
    void ShowRemove();
    void Choose(int position);
    void OkPressed();
    void CancelPressed();

    EmployeeScreenLink link_;
    std::vector<int> listNumbers_;
    bool chosen_ = false;
};

} // namespace employees::ui
