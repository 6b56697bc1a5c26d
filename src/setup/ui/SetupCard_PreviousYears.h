#pragma once
// Card 15 of the setup screen: a previous year's payroll started in its own folder, or installed first.
#include <QWidget>
#include <array>

class QPushButton;
class QRadioButton;

namespace setup::ui {

struct SetupContext;

class SetupCard_PreviousYears : public QWidget {
    Q_OBJECT
  public:
    SetupCard_PreviousYears(const SetupContext& context, QWidget* parent = nullptr);

    std::array<QRadioButton*, 8> Payrolloption{};
    QPushButton* SSCommand3 = nullptr;

    // Entering the card: no year chosen.
    void Enter();
    void SSCommand3_Click();


  private:
    const SetupContext& context_;
};

} // namespace setup::ui
