#pragma once
// Staff costs charged to a budget (or to all of them) month by month against the budget available.
#include <QWidget>
#include <array>

#include "views/BudgetView.h"
#include "views/ui/ViewContext.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace views::ui {

class ViewOutput_Budgetfrm : public ViewWindow {
    Q_OBJECT
  public:
    ViewOutput_Budgetfrm(ViewContext& context, QWidget* parent);

    // Clears and refills the three grids for the budget chosen and the "as if" box.
    void PutDatainGrid();

    QComboBox* BudgetCombo = nullptr;
    QCheckBox* SSCheck1 = nullptr;
    std::array<QTableWidget*, 3> BudgetGrid{};
    QPushButton* PrintBudget = nullptr;
    QCheckBox* ToPdfCheck = nullptr;

  private:
    // The budget chosen and the "as if" box.
    BudgetSelection Selection() const;
};

} // namespace views::ui
