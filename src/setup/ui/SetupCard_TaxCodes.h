#pragma once
// Card 11 of the setup screen: the tax codes raised or lowered by the amounts of the P7X, once a visit,
// with the employee lists to print before and after.
#include <QWidget>
#include <array>

class QCheckBox;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace setup::ui {

struct SetupContext;

class SetupCard_TaxCodes : public QWidget {
    Q_OBJECT
  public:
    SetupCard_TaxCodes(const SetupContext& context, QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 6> CodeBox{};
    QPushButton* PrintBtn = nullptr;
    QCheckBox* ToPdfCheck = nullptr; // beside the print button
    QPushButton* SetupBtn = nullptr;
    QPushButton* OK11 = nullptr;

    // Entering the card: the boxes empty and OK ready for one change.
    void Enter();
    void OK11_Click();


  private:
    const SetupContext& context_;
    bool upliftDone_ = false;
};

} // namespace setup::ui
