#pragma once
// Card 5 of the setup screen: the names of the ten budgets and their annual totals, set through the
// budget dialog.
#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace setup::ui {

struct SetupContext;

class SetupCard_Budgets : public QWidget {
    Q_OBJECT
  public:
    SetupCard_Budgets(const SetupContext& context, QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 10> sourcebox{};
    std::array<QLineEdit*, 10> BudgetBox{};
    std::array<QPushButton*, 10> BudgetBtn{};
    QPushButton* OK7 = nullptr;

    // Entering the card: the names and totals as stored, the focus on the first name.
    void Enter();
    void OK7_Click();
    // The budget dialog for budget 1..10, over the whole screen, which waits for it.
    void BudgetBtn_Click(int budget);

  signals:
    // Stored: the screen is left.
    void Saved();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const SetupContext& context_;
};

} // namespace setup::ui
