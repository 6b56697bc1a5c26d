#pragma once
// "Change budget settings": the budget head and reimbursement percentages of each post of one
// employee's calculated month, changed without recalculating the payslip.
#include <QWidget>
#include <vector>

#include "correction/PastMonthBudgets.h"
#include "correction/ui/CorrectionScreenContext.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace correction::ui {

class CorrectErrors_ReSetBudgetsFrm : public QWidget {
    Q_OBJECT
  public:
    CorrectErrors_ReSetBudgetsFrm(CorrectionScreenContext context, QWidget* parent);

    // Both lists without a choice, every row emptied, greyed and disabled.
    void ZerotheScreen();
    // Shows the chosen employee's chosen month in the rows.
    void SetLowerFrame();

    QComboBox* EmployeeCombo = nullptr;
    QComboBox* MonthCombo = nullptr;
    QGroupBox* BudgetFrame = nullptr;
    QLabel* BudgetNumberLabel[5] = {};
    QLabel* PaymentLabel[5] = {};
    QLabel* OriginalBudget[5] = {};
    QComboBox* BudgetCombo[5] = {};
    common::ui::EntryBox* Salary[5] = {};
    common::ui::EntryBox* NI[5] = {};
    common::ui::EntryBox* Pension[5] = {};
    QLabel* BudgetLabel[7] = {};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    // The arrow keys of the percentage boxes: along the row, and to the next enabled row's box.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The rows' colours again once the form's colours are given, which recolour every face.
    void showEvent(QShowEvent* event) override;

  private:
    void ListChosen(QComboBox* chosen, QComboBox* other);
    void SetRow(int r, const BudgetRow* row);
    void ColourRow(int r, bool shown);
    void RunOK();
    void RunCancel();
    int ChosenEmployee() const;

    CorrectionScreenContext context_;
    std::vector<int> employeeListNumbers_;
    BudgetMonth shown_;
};

} // namespace correction::ui
