#pragma once
// The month's pensionable pay of an NHS member: the two pays, the pension hours and what counts.
#include <QWidget>
#include <array>

#include "payrun/PensionOfMonth.h"
#include "payrun/ui/PayrunScreenContext.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class TemporaryAdjustments_Pension_GeneralAdjustfrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_Pension_GeneralAdjustfrm(PayrunScreenContext context, int employee, QWidget* parent);

    // Employee pay, employer pay, contribution (shown only), pension hours.
    std::array<common::ui::EntryBox*, 4> box{};
    std::array<QCheckBox*, 5> check{};
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* HoursLabel = nullptr;
    QLabel* AdviceLabel = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    PensionRecalculationInput Input() const;
    void FillBoxes();
    void SwitchClicked(size_t index, bool ticked);
    void LeftPay(size_t member);
    void RunOK();

    PayrunScreenContext context_;
    int employee_;
    PensionMemberKind kind_;
    // Switches clicked work on this copy: Cancel keeps none of them.
    store::TempAdjustmentRecord pending_;
};

} // namespace payrun::ui
