#pragma once
// The month's overtime of one employee: hours of approved and non-approved overtime and their rates,
// for the one post of pay categories 1 and 3 or each of the five posts of category 2.
#include <QPointer>
#include <QWidget>
#include <array>

#include "payrun/OvertimeAdjustment.h"
#include "payrun/ui/PayrunScreenContext.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class TemporaryAdjustments_OvertimeFrm : public QWidget {
    Q_OBJECT
  public:
    // onePost: TemporaryAdjustments_OvertimeCategory1Frm, else TemporaryAdjustments_OvertimeCategory2Frm.
    TemporaryAdjustments_OvertimeFrm(PayrunScreenContext context, int employee, bool onePost,
                                     QWidget* parent);

    // OT(i): post p owns 4(p−1) approved hours, +1 non-approved hours, +2 approved rate, +3 non-approved
    // rate.
    std::array<common::ui::EntryBox*, 20> OT{};
    std::array<QGroupBox*, 5> OTFrame{};
    std::array<QLabel*, 10> Pound{}; // the "£" before post p's two rate boxes: 2p-2 and 2p-1

    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    // The boxes' own key table: Up, Down, Left, Right and Enter move through the grid of hours and rates.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RunOK();
    OvertimeLines Lines() const;
    // Where a key takes the focus from box i: a box, OK, or null for nowhere.
    QWidget* KeyTarget(int i, int key) const;
    bool PostInUse(int post) const;

    PayrunScreenContext context_;
    int employee_;
    bool onePost_;
};

} // namespace payrun::ui
