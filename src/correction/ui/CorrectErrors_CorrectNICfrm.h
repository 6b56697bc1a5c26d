#pragma once
// "Recalculate with correct NI code.": one employee's NIC recalculated for chosen months after the
// NI letter was corrected on the employee screen.
#include <QWidget>
#include <vector>

#include "correction/ui/CorrectionScreenContext.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace correction::ui {

class CorrectErrors_CorrectNICfrm : public QWidget {
    Q_OBJECT
  public:
    CorrectErrors_CorrectNICfrm(CorrectionScreenContext context, QWidget* parent);

    QComboBox* Combo = nullptr;
    QListWidget* MonthsList = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    std::vector<int> ChosenMonths() const;

  private:
    void RunOK();
    void RunCancel();

    CorrectionScreenContext context_;
    std::vector<int> employeeListNumbers_;
};

} // namespace correction::ui
