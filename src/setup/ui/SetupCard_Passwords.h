#pragma once
// Card 2 of the setup screen: the payroll and practice manager passwords, each reset by its own button.
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace setup::ui {

struct SetupContext;

class SetupCard_Passwords : public QWidget {
    Q_OBJECT
  public:
    SetupCard_Passwords(const SetupContext& context, QWidget* parent = nullptr);

    std::array<QLineEdit*, 3> Payrollpassbox{};
    std::array<QLineEdit*, 3> MasterPassBox{};
    QGroupBox* MasterFrame = nullptr;
    // The text that gives the value both passwords have when the program is installed.
    QLabel* InitialText = nullptr;
    QPushButton* OKPayrollPassword = nullptr;
    QPushButton* OKMasterPassword = nullptr;
    // The page's Cancel, set by the screen that places the card: the focus rests there.
    QPushButton* Cancel2 = nullptr;

    // Entering the card: the boxes empty, the master frame open only to the practice manager.
    void Enter();
    void OKPassword_Click(bool master);

  private:
    const SetupContext& context_;
    int passwordAttempts_ = 0;
};

} // namespace setup::ui
