#pragma once
// Card 7 of the setup screen: direct bank payments switched on or off, the practice's bank account and
// the bank system the payment file is written for.
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace setup::ui {

struct SetupContext;

class SetupCard_Bank : public QWidget {
    Q_OBJECT
  public:
    SetupCard_Bank(const SetupContext& context, QWidget* parent = nullptr);

    QCheckBox* BankCheck = nullptr;
    std::array<common::ui::EntryBox*, 6> BankBox{};
    QCheckBox* ElectronicCheck = nullptr;
    QComboBox* BankExportCombo = nullptr;
    QGroupBox* BankLowerFrame = nullptr;
    QGroupBox* ElectronicFrame = nullptr;
    QLabel* BankSystemLabel = nullptr; // "Select Bank System "
    QPushButton* OK5 = nullptr;

    // Entering the card: the switch as stored, the account shown only when it is on.
    void Enter();
    void OK5_Click();

  signals:
    // Stored: the screen is left.
    void Saved();

  private:
    void SetBankEnabled(bool on);
    void SetElectronic(bool on);

    const SetupContext& context_;
};

} // namespace setup::ui
