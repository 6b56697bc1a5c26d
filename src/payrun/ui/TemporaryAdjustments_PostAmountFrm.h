#pragma once
// The month's cash adjustment or relief payment of one employee: one amount for pay categories 1 and 3,
// one per post (with their total) for the others.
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

enum class PostAmountKind { Cash, Relief };

class TemporaryAdjustments_PostAmountFrm : public QWidget {
    Q_OBJECT
  public:
    // Cash: TemporaryAdjustments_CashFrm (one post) or TemporaryAdjustments_CashMultiplefrm; relief:
    // TemporaryAdjustments_ReliefCategory1Frm or TemporaryAdjustments_ReliefCategory2Frm.
    TemporaryAdjustments_PostAmountFrm(PayrunScreenContext context, int employee, PostAmountKind kind,
                                       bool onePost, QWidget* parent);

    common::ui::EntryBox* AmountBox = nullptr;        // the one-post dialog
    std::array<common::ui::EntryBox*, 6> Amountbox{}; // posts 1..5 and the total
    std::array<QLabel*, 5> AmountLabel{};
    std::array<QLabel*, 5> SourceLabel{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void RunOK();
    void ShowTotal();

    PayrunScreenContext context_;
    int employee_;
    PostAmountKind kind_;
    bool onePost_;
};

} // namespace payrun::ui
