#pragma once
// One employee's payslip of a month on the screen, laid out like the printed payslip, with Previous and
// Next through the month's payslips, a change of employee or month, and printing.
#include <QWidget>
#include <vector>

#include "views/PayslipView.h"
#include "views/ui/ViewContext.h"

class QComboBox;
class QLabel;
class QCheckBox;
class QPushButton;
class QTableWidget;

namespace views::ui {

class ViewOutput_Payslipfrm : public ViewWindow {
    Q_OBJECT
  public:
    ViewOutput_Payslipfrm(ViewContext& context, QWidget* parent);

    // Opens on the month's first payslip, or on `singleEmployee`'s; the message when there is none.
    std::optional<ViewMessage> Open(int period, int singleEmployee);
    // Fills every grid for the employee and month shown.
    void SetDatatoPaySlip();
    void Previous_Click();
    void NextEmployee_Click();
    void EmployeeChosen(int index);
    void MonthChosen(int index);
    void PrintSlip_Click();
    // As wide as its twips, or as its controls need as drawn: again once the colour scheme has dressed its
    // buttons, before it shows.
    void FitWidths();

    QLabel* Label1 = nullptr;
    QTableWidget* slipgrid1 = nullptr;
    QTableWidget* AdditionGrid = nullptr;
    QTableWidget* DeductionGrid = nullptr;
    QTableWidget* YearToDateGrid = nullptr;
    QTableWidget* ExtraGrid = nullptr;
    QTableWidget* TotalsGrid = nullptr;
    QTableWidget* NetGrid = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* Previous = nullptr;
    QPushButton* NextEmployee = nullptr;
    QPushButton* PrintSlip = nullptr;
    QCheckBox* ToPdfCheck = nullptr;

  signals:
    // The employee and month chosen have no payslip: the view closes after saying so.
    void ClosingWithoutPayslip();

  private:
    void Tell(const ViewMessage& message);
    void CloseWithoutPayslip(const ViewMessage& message);
    void NoPayslipForChoice(const QComboBox* list, const ViewMessage& message);
    void ShowChoices();

    PayslipBrowser browser_;
};

} // namespace views::ui
