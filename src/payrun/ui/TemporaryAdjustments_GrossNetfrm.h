#pragma once
// The gross-to-net calculator of a salary dialog: the deductions and employer costs of a gross, or the
// gross that pays a wanted net. The operator types the figure found into the calling dialog.
#include <QPointer>
#include <QWidget>
#include <array>

#include "payrun/ui/PayrunScreenContext.h"

class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class TemporaryAdjustments_GrossNetfrm : public QWidget {
    Q_OBJECT
  public:
    // For the session's CurrentEmployee in the payrun's month.
    TemporaryAdjustments_GrossNetfrm(PayrunScreenContext context, QWidget* parent = nullptr);

    // 0 gross, 1 net; results: 2 tax, 3 NI, 4 pension, 5 employer NI, 6 employer pension,
    // 7 total deductions, 8 total payments.
    std::array<common::ui::EntryBox*, 9> box{};
    QPushButton* CalculateNet = nullptr;
    QPushButton* CalculateGross = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void LeaveBoxFor(QPushButton* button);
    void RunCalculateNet();
    void RunCalculateGross();

    PayrunScreenContext context_;
    double trialNetPay_ = 0;
    QPointer<QWidget> inBox_; // the gross or net box the clerk is in, as Qt says the focus moves
};

} // namespace payrun::ui
