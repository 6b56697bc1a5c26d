#pragma once
// Card 4 of the setup screen: the pension agency, the employer's contribution rate and the practice's
// details for the agency.
#include <QWidget>
#include <array>

class QPushButton;
class QRadioButton;

namespace common::ui {
class EntryBox;
}

namespace setup::ui {

struct SetupContext;

class SetupCard_Pension : public QWidget {
    Q_OBJECT
  public:
    SetupCard_Pension(const SetupContext& context, QWidget* parent = nullptr);

    std::array<QRadioButton*, 3> PensionOption{};
    common::ui::EntryBox* EmployerRate = nullptr;
    std::array<common::ui::EntryBox*, 6> PensionPracticeBox{};
    QPushButton* OK4 = nullptr;

    // Entering the card: the details as stored, the focus on the reference number.
    void Enter();
    void OK4_Click();

  signals:
    // Stored: the screen is left.
    void Saved();

  private:
    const SetupContext& context_;
};

} // namespace setup::ui
