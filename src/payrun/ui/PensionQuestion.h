#pragma once
// What the pension questions of the pay-element dialogs share: the month's adjustment as the dialog
// stored it, with the answer kept only when the question is answered, and the way back on Cancel.
#include <QPointer>
#include <QWidget>

#include "payrun/PensionRecalculation.h"
#include "payrun/ui/PayrunScreenContext.h"
#include "store/Records.h"

namespace payrun::ui {

class PensionQuestion : public QWidget {
    Q_OBJECT
  public:
    PensionQuestion(PayrunScreenContext context, int employee, store::TempAdjustmentRecord pending,
                    QWidget* opener, QWidget* parent);

    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    // Adds the buttons below what the layout holds and connects them; OK runs Answer.
    void AddButtons(QLayout* layout);
    // Stores the answer into `pending`; false leaves the question open.
    virtual bool Answer(const PensionRecalculationInput& in, store::TempAdjustmentRecord& pending) = 0;

    PayrunScreenContext context_;

  private:
    void RunOK();

    int employee_;
    store::TempAdjustmentRecord pending_;
    QPointer<QWidget> opener_;
};

} // namespace payrun::ui
