#pragma once
// "Facilities to delete / correct faulty information": removes a payslip, a month's payrun, an
// employee, all data or the scheduler's data, and opens the budget and NIC correction screens.
#include <QWidget>
#include <vector>

#include "correction/ui/CorrectionScreenContext.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace correction::ui {

class CorrectErrors_MainFrm : public QWidget {
    Q_OBJECT
  public:
    CorrectErrors_MainFrm(CorrectionScreenContext context, QWidget* parent);

    // Nothing chosen, both lists disabled, the focus on Cancel.
    void Opening();

    QRadioButton* DeleteOption[5] = {};
    QComboBox* Combo[2] = {}; // 0 the employees, 1 the months
    QLabel* LabelEmployee = nullptr;
    QLabel* LabelMonth = nullptr;
    QPushButton* BudgetBtn = nullptr;
    QPushButton* NICBtn = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    // The screens the two buttons opened last (for the tests).
    QWidget* OpenedScreen = nullptr;

  private:
    void ChooseOption(int option);
    void EmployeeChosen();
    void MonthChosen();
    void RunOK();
    void RunCancel();
    void OpenBudgets();
    void OpenNIC();
    int ChosenOption() const;
    int ChosenEmployee() const;
    void FillEmployees();
    void RemovePayslip();
    void RemovePayrun();
    void RemoveEmployee();
    void Clear(int mode);

    CorrectionScreenContext context_;
    std::vector<int> employeeListNumbers_;
};

} // namespace correction::ui
