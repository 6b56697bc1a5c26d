#pragma once
// Card 14 of the setup screen: the upgrade program started from the disc chosen.
#include <QWidget>
#include <array>

class QComboBox;
class QPushButton;

namespace setup::ui {

struct SetupContext;

class SetupCard_Upgrade : public QWidget {
    Q_OBJECT
  public:
    SetupCard_Upgrade(const SetupContext& context, QWidget* parent = nullptr);

    QComboBox* Upgradedrive = nullptr;
    QPushButton* OK14 = nullptr;

    // Entering the card: the discs there are now.
    void Enter();
    void OK14_Click();


  private:
    const SetupContext& context_;
};

} // namespace setup::ui
