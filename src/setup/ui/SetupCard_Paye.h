#pragma once
// Card 3 of the setup screen: the practice's PAYE details for the P14/P60 and the internet submission,
// and the month the e-filing incentive payment is taken.
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace setup::ui {

struct SetupContext;

class SetupCard_Paye : public QWidget {
    Q_OBJECT
  public:
    SetupCard_Paye(const SetupContext& context, QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 13> PAYEbox{};
    QCheckBox* IncentiveCheck = nullptr;
    QComboBox* IncentiveCombo = nullptr;
    QLabel* IncentiveLabel = nullptr;
    QPushButton* OK3 = nullptr;

    // Entering the card: the details as stored, the focus on the practice name.
    void Enter();
    void OK3_Click();

  signals:
    // Stored: the screen is left.
    void Saved();

  private:
    void SetIncentive(bool on);

    const SetupContext& context_;
};

} // namespace setup::ui
