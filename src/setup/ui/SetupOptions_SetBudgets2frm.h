#pragma once
// "Staff Budgets": the twelve monthly amounts and the annual total of one budget.
#include <QWidget>
#include <array>
#include <functional>

#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace setup::ui {

class SetupOptions_SetBudgets2frm : public QWidget {
    Q_OBJECT
  public:
    // `saved` runs after OK stored the amounts.
    SetupOptions_SetBudgets2frm(store::Session& session, platform::Prompter& prompter, int budget,
                                std::function<void()> saved, QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 13> BudgetBox{}; // 0..11 April..March, 12 the annual total
    QLabel* BudgetNameLabel = nullptr;
    QPushButton* Split = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    void Split_Click(bool fromTotalBox = false);
    void OK_Click();
    void Close();
    // Leaving a box: the amount redisplayed, then the total or March kept in step.
    bool BoxLeft(int box, QWidget* towards);

  private:
    std::array<double, 12> Months() const;
    void Show(int box, double value);
    // The "Wrong addition." check of a new annual total: March takes the difference, or false when the
    // operator goes back to the total.
    bool CheckAnnualTotal(double total);

    store::Session& session_;
    platform::OwnedPrompter prompter_; // told this window
    int budget_;
    std::function<void()> saved_;
    bool totalUnchecked_ = false;
};

} // namespace setup::ui
