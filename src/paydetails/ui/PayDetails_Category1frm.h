#pragma once
// The standing pay of an employee with one post (type 1), and the budget of relief staff (type 3).
#include <QCheckBox>
#include <array>

#include "paydetails/PayForms.h"
#include "paydetails/ui/PayForm.h"

namespace paydetails::ui {

class PayDetails_Category1frm : public PayForm {
    Q_OBJECT
  public:
    explicit PayDetails_Category1frm(const PayDetailsLink& link, QWidget* parent = nullptr);

    QCheckBox* GroupCheck = nullptr;
    QComboBox* GroupCombo = nullptr;
    std::array<common::ui::EntryBox*, 2> PostBox{};
    std::array<common::ui::EntryBox*, 7> box{};
    QCheckBox* RateCheck = nullptr;
    QComboBox* BudgetCombo = nullptr;
    std::array<QLabel*, 2> NoPayLabel{};
    QLabel* NoPayLabel2 = nullptr;
    float WorkingRatePerHour = 0;

    OnePostEntry Entry() const;

  private:
    // The boxes' checks as they are left: false when the value is refused.
    bool BoxLeft(int index, const QWidget* towards);
    bool PostBoxLeft(int index);
    void GroupTicked(bool ticked);
    void SetKeyMoves();
    void OkPressed();
    void CancelPressed();

    bool relief_;
    QLabel* titleLabel_ = nullptr;
    // A salary typed before the hours: kept, and its rate worked out once the hours are typed.
    bool salaryAwaitsHours_ = false;
};

} // namespace paydetails::ui
