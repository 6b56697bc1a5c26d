#pragma once
// The print menu's pension card: the monthly payment schedule for the practice's pension agency, the
// reimbursement of employer's contributions, the annual returns, and the AVC and stakeholder schedules,
// each for the period chosen on the card.
#include <array>
#include <functional>
#include <vector>

#include "pensions/PensionDocuments.h"
#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pensions::ui {

class PensionCard : public printing::ui::PrintCard {
    Q_OBJECT
  public:
    static constexpr int CardIndex = 10;

    PensionCard(const printing::ui::PrintMenuContext& context, QWidget* parent = nullptr);

    void Entering(int lastPayrunMonth) override;
    QPushButton* OkButton() const override { return OK8; }
    QPushButton* HelpButton() const override { return Help8; }
    QPushButton* CancelButton() const override { return Cancel8; }

    void PensionTypeChosen(int option);
    void PensionPeriodChosen(int option);
    void PensionNumberChosen(int option);
    // Prints the chosen option; false when a check refused or nothing was printed.
    bool OK8_Click();

    // What the annual option opens for a Scottish practice: its end-of-year options screen.
    std::function<void(QWidget* from)> OpenScottishOptions;

    std::array<QRadioButton*, 6> PensionTypeOption{};
    QLabel* Label8 = nullptr;
    QGroupBox* PensionPeriodFrame = nullptr;
    std::array<QRadioButton*, 4> PensionPeriodOption{};
    QComboBox* PensionPeriodCombo = nullptr;
    QGroupBox* PensionNumberFrame = nullptr;
    std::array<QRadioButton*, 2> PensionNumberOption{};
    QComboBox* PensionNumberCombo = nullptr;
    QCheckBox* PensionColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK8 = nullptr;
    QPushButton* Setup8 = nullptr;
    QPushButton* Help8 = nullptr;
    QPushButton* Cancel8 = nullptr;

  private:
    int ChosenType() const;
    int ChosenPeriod() const;

    printing::ui::PrintMenuContext context_;
    std::vector<int> EmployeeListNumbers;
};

} // namespace pensions::ui
