#pragma once
// A payslip message of the month: the same text for every current employee, or one employee's text.
#include <QWidget>

#include "payrun/ui/PayrunScreenContext.h"

class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

enum class MessageScope { Everyone, SingleEmployee };

class TemporaryAdjustments_BroadcastFrm : public QWidget {
    Q_OBJECT
  public:
    // Everyone: TemporaryAdjustments_BroadcastFrm; SingleEmployee: TemporaryAdjustments_BroadcastSingleFrm
    // for `employee`.
    TemporaryAdjustments_BroadcastFrm(PayrunScreenContext context, MessageScope scope, int employee,
                                      QWidget* parent);

    common::ui::EntryBox* TextBox = nullptr;
    QPushButton* SameText = nullptr; // the single-employee dialog only
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void CheckWidth();
    void RunOK();

    PayrunScreenContext context_;
    MessageScope scope_;
    int employee_;
};

} // namespace payrun::ui
