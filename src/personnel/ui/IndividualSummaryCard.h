#pragma once
// The print menu's "Individual Employee Summary" card: the employee details booklet for all employees,
// one employee, or the registrars and assistants, with the parts to include.
#include <array>
#include <vector>

#include "personnel/PersonnelPrintouts.h"
#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace personnel::ui {

class IndividualSummaryCard : public printing::ui::PrintCard {
    Q_OBJECT
  public:
    static constexpr int CardIndex = 9;

    // photo prints the employee's photograph; without it "Photograph" stays disabled.
    IndividualSummaryCard(const printing::ui::PrintMenuContext& context, PhotoPrinter photo,
                          QWidget* parent = nullptr);

    void Entering(int lastPayrunMonth) override;
    QPushButton* OkButton() const override { return OK9; }
    QPushButton* HelpButton() const override { return Help9; }
    QPushButton* CancelButton() const override { return Cancel9; }

    void PersonalCheck_Click(int option);
    void AllEmployeeOption_Click(int option);
    // Prints the booklet; false when nothing was printed.
    bool OK9_Click();

    std::array<QRadioButton*, 3> AllEmployeeOption{};
    QComboBox* PersonalDetailCombo = nullptr;
    std::array<QCheckBox*, 9> PersonalCheck{};
    QCheckBox* IndividualSummaryColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK9 = nullptr;
    QPushButton* Setup9 = nullptr;
    QPushButton* Help9 = nullptr;
    QPushButton* Cancel9 = nullptr;

  private:
    // Enables the include options this login, the practice's banking and the basic details allow.
    void EnableOptions();

    printing::ui::PrintMenuContext context_;
    PhotoPrinter photo_;
    std::vector<int> EmployeeComboNumbers;
};

} // namespace personnel::ui
