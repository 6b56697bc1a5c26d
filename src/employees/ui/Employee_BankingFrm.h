#pragma once
// "Details for direct banking": the bank or building society account an employee's net pay goes to.
// Edits CurrentEmployee; the employee screen's save writes it.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "common/ui/EntryBox.h"
#include "employees/ui/EmployeeScreenLink.h"

namespace employees::ui {

class Employee_BankingFrm : public QWidget {
    Q_OBJECT
  public:
    explicit Employee_BankingFrm(const EmployeeScreenLink& link, QWidget* parent = nullptr);

    QCheckBox* BankCheck = nullptr;
    std::array<QRadioButton*, 2> BankOption{};
    QGroupBox* LowerFrame = nullptr;
    std::array<common::ui::EntryBox*, 7> box{};
    std::array<QLabel*, 8> l{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void BankCheckChanged(bool ticked);
    void OptionChosen(int option);
    void FitHeight(bool society);
    void BoxLeft(int index);
    void OkPressed();
    void CancelPressed();

    EmployeeScreenLink link_;
};

} // namespace employees::ui
