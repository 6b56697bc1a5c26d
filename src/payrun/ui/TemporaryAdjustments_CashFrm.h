#pragma once
// The month's cash adjustment of one employee: one amount for pay categories 1 and 3, one per post
// (with their total) for the others.
#include <QWidget>
#include <array>

#include "payrun/CashAdjustment.h"
#include "payrun/ui/PayrunScreenContext.h"

class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class TemporaryAdjustments_CashFrm : public QWidget {
    Q_OBJECT
  public:
    // onePost: TemporaryAdjustments_CashFrm, else TemporaryAdjustments_CashMultiplefrm.
    TemporaryAdjustments_CashFrm(PayrunScreenContext context, int employee, bool onePost, QWidget* parent);

    common::ui::EntryBox* CashBox = nullptr;        // the one-post dialog
    std::array<common::ui::EntryBox*, 6> Cashbox{}; // posts 1..5 and the total
    std::array<QLabel*, 5> CashLabel{};
    std::array<QLabel*, 5> SourceLabel{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void RunOK();
    void ShowTotal();

    PayrunScreenContext context_;
    int employee_;
    bool onePost_;
};

} // namespace payrun::ui
