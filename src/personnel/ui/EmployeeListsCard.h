#pragma once
// The print menu's "Lists of Employees" card: one of seven lists covering all employees (pay, bank and
// NHS pension details, hepatitis status, the latest appraisal, training course and CPR course), limited
// by type of employee or, for pay details, by budget.
#include <array>

#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace personnel::ui {

class EmployeeListsCard : public printing::ui::PrintCard {
    Q_OBJECT
  public:
    static constexpr int CardIndex = 8;

    EmployeeListsCard(const printing::ui::PrintMenuContext& context, QWidget* parent = nullptr);

    void Entering(int lastPayrunMonth) override;
    QPushButton* OkButton() const override { return OK7; }
    QPushButton* HelpButton() const override { return Help7; }
    QPushButton* CancelButton() const override { return Cancel7; }

    void TypeofListOption_Click(int list);
    void TypeofEmployeeOption_Click(int limit);
    // Prints the chosen list; false when nothing was printed.
    bool OK7_Click();

    std::array<QRadioButton*, 7> TypeofListOption{};
    std::array<QRadioButton*, 3> TypeofEmployeeOption{};
    QComboBox* ListCombo = nullptr;
    QCheckBox* ListColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK7 = nullptr;
    QPushButton* Setup7 = nullptr;
    QPushButton* Help7 = nullptr;
    QPushButton* Cancel7 = nullptr;

  private:
    int ChosenList() const;
    int ChosenLimit() const;

    printing::ui::PrintMenuContext context_;
};

} // namespace personnel::ui
