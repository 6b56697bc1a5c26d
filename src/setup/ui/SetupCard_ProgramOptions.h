#pragma once
// Card 1 of the setup screen: the program switches (monthly salary formula, small employer's relief, NIC
// and tax on trainees' car allowances, colour and shading of printouts) and the payslip design.
#include <QWidget>
#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace setup::ui {

struct SetupContext;

class SetupCard_ProgramOptions : public QWidget {
    Q_OBJECT
  public:
    SetupCard_ProgramOptions(const SetupContext& context, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> Salaryoption{};
    std::array<QRadioButton*, 2> SEROPtion{};
    std::array<QRadioButton*, 3> OptionNIC{};
    std::array<QRadioButton*, 3> Optiontax{};
    QCheckBox* ColourOption = nullptr;
    QCheckBox* ShadingOption = nullptr;
    QPushButton* DesignPayslips = nullptr;
    QPushButton* OK1 = nullptr;

    // Entering the card: the switches as stored.
    void Enter();
    void OK1_Click();

  signals:
    // Stored: the screen is left.
    void Saved();

  private:
    const SetupContext& context_;
};

} // namespace setup::ui
