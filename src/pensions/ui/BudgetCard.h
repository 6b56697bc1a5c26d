#pragma once
// The print menu's budget card: each post's costs over a period against the budget, or the staff costs
// of a budget month by month against the budget available.
#include <array>

#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace pensions::ui {

class BudgetCard : public printing::ui::PrintCard {
    Q_OBJECT
  public:
    static constexpr int CardIndex = 12;

    BudgetCard(const printing::ui::PrintMenuContext& context, QWidget* parent = nullptr);

    void Entering(int lastPayrunMonth) override;
    QPushButton* OkButton() const override { return OKBudget; }
    QPushButton* HelpButton() const override { return HelpBudget; }
    QPushButton* CancelButton() const override { return CancelBudget; }

    void BudgetOptionChosen(int option);
    void PeriodChosen(int option);
    // Opens the month chooser (modal).
    void ChooseMonthsClick();
    // Prints what the card asks for; false when a check refused or nothing was printed.
    bool OKBudget_Click();

    std::array<QRadioButton*, 2> BudgetOption{};
    QGroupBox* PeriodFrame = nullptr;
    std::array<QRadioButton*, 5> BudgetPeriodOption{};
    QComboBox* BudgetPeriodCombo = nullptr;
    QPushButton* ChooseMonths = nullptr;
    QComboBox* BudgetCombo = nullptr;
    QCheckBox* BudgetAsIfCheck = nullptr;
    QCheckBox* BudgetColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OKBudget = nullptr;
    QPushButton* SetupBudget = nullptr;
    QPushButton* HelpBudget = nullptr;
    QPushButton* CancelBudget = nullptr;

    std::array<bool, 13>& ChosenMonths; // the session's

  private:
    bool Refuse(const char* title, const std::string& text, QWidget* focus, bool dropDown);

    printing::ui::PrintMenuContext context_;
};

} // namespace pensions::ui
