#pragma once
// A registrar's month: salary, pension deduction, car allowance and car expenses, with help to work
// out back pay after a pay rise.
#include <QWidget>
#include <array>
#include <functional>

#include "payrun/RegistrarAdjustment.h"
#include "payrun/ui/PayrunScreenContext.h"

class QGroupBox;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class TemporaryAdjustments_Registrarfrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_Registrarfrm(PayrunScreenContext context, int employee, QWidget* parent);

    // Salary, pension deduction, car allowance, miles, cost per mile, car expenses.
    std::array<common::ui::EntryBox*, 6> box{};
    QGroupBox* ExpensesFrame = nullptr;
    QPushButton* Reinstate = nullptr;
    QPushButton* Backdated = nullptr;
    QPushButton* BackDatedCar = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void MarkReinstate();
    void OpenBackDated(bool car);
    void RunOK();

    PayrunScreenContext context_;
    int employee_;
    bool expenses_;
};

// The back pay (or back car allowance) of the months typed, put into the registrar dialog by OK.
class TemporaryAdjustments_BackDatedFrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_BackDatedFrm(PayrunScreenContext context, int employee, bool car,
                                      std::function<void(const BackDatedSums&)> onOk, QWidget* parent);

    common::ui::EntryBox* box = nullptr;
    std::array<common::ui::EntryBox*, 2> backbox{}; // the car dialog has only the first
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    bool LeftMonths();

    PayrunScreenContext context_;
    int employee_;
    bool car_;
    BackDatedSums sums_;
};

} // namespace payrun::ui
